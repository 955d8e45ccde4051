// Every dialog of the program shows its texts whole: each visible label, button, check box and radio
// button is at least as wide as the ink of its text (measured by drawing the text, since the font's
// metrics round and can fall a pixel short of what is drawn), every page of a sheet included, and the
// value prompts with each prompt the program gives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextLayout>

#include "app/QuorApp.h"
#include "config/traces/LasProperty.h"
#include "core/catalogue/Messages.h"
#include "core/model/Borehole.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/Correlate.h"
#include "dialogs/FirstTimeSplash.h"
#include "dialogs/IntervalProperties.h"
#include "dialogs/LasSetup.h"
#include "dialogs/LoadBoreHole.h"
#include "dialogs/OptionsCSV.h"
#include "dialogs/OptionsFonts.h"
#include "dialogs/OptionsProject.h"
#include "dialogs/OptionsProlog.h"
#include "dialogs/OptionsProlog4.h"
#include "dialogs/OptionsSettings.h"
#include "dialogs/OptionsView.h"
#include "dialogs/PasteSpecial.h"
#include "dialogs/Renumber.h"
#include "dialogs/SampleNumber.h"
#include "dialogs/SaveBoth.h"
#include "dialogs/SelectSchema.h"
#include "dialogs/Setrock.h"
#include "docview/document/QuorDoc.h"
#include "docview/print/pagination/LeftOutNames.h"
#include "editors/hatchlists/HatchListEditor.h"
#include "editors/hatchlists/NewRecordDialog.h"
#include "editors/patterns/BitmapEditor.h"
#include "editors/patterns/VectorEditor.h"
#include "editors/schemas/FieldDefinitionDialog.h"
#include "editors/schemas/ImportSchema.h"
#include "editors/schemas/SchemaEditor.h"
#include "editors/sites/SeamsPliesEditor.h"
#include "editors/traces/TraceAverageValue.h"
#include "editors/traces/TraceDefaultsEditor.h"
#include "layout/items/LegendLayoutItemDialog.h"
#include "layout/items/SectionLayoutItemDialog.h"
#include "layout/items/TitleLayoutItemDialog.h"
#include "platform/services/QtNames.h"
#include "printsetup/pagesetup/PageSetup.h"
#include "tests/support/AppTestSupport.h"
#include "widgets/dialogs/DlgDouble.h"
#include "widgets/dialogs/DlgInteger.h"
#include "widgets/dialogs/DlgString.h"
#include "widgets/dialogs/ErrorList.h"

namespace {

using ORBAX_Utilities::get_message_wide;

// The columns that the text's ink reaches when it is drawn from the left edge in the font.
int inkWidth(const QFont& font, const QString& text, bool mnemonic)
{
    // The image is twice the text's advance plus 40 pixels wide, so ink that runs past the
    // advance, such as an italic overhang, still lands inside it. It is three line heights taller
    // than the text's lines, so the vertically centred text is not clipped at the top or bottom.
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) * 2 + 40, metrics.height() * (text.count('\n') + 3),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // With mnemonic set, an ampersand marks the next letter the way the control shows it
        // instead of being drawn. Labels pass this only when they have a buddy, because a label
        // shows mnemonics only then.
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter | (mnemonic ? Qt::TextShowMnemonic : 0), text);
    }
    // Each row is scanned from the right edge down to the rightmost ink found so far, so last ends
    // as the rightmost non-white column over all rows. For example, ink in columns 0 to 41 gives
    // last 41 and a width of 42, and a blank image gives 0.
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = image.width() - 1; x > last; --x)
            if (row[x] != qRgb(255, 255, 255))
                last = x;
    }
    return last + 1;
}

// What the control lacks to show its text whole: one line per control that is cut.
void collectCuts(QWidget& window, QStringList& cuts)
{
    // A cut is reported as the control's object name followed by its text in quotes.
    auto name = [](const QWidget* w, const QString& text) {
        return QStringLiteral("%1 \"%2\"").arg(w->objectName(), text);
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        // Wrapped or rich text cannot be measured as one drawn line. Such a label counts as cut
        // only if it is shorter than the height it needs at its width, or narrower than its
        // minimum size hint.
        if (label->wordWrap() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            if (label->height() < label->heightForWidth(label->width()) ||
                label->width() < label->minimumSizeHint().width())
                cuts << name(label, label->text()) + QStringLiteral(" wraps into too little room");
            continue;
        }
        // The label clips its text to its contents, inside any contents margins.
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        const int needed = inkWidth(label->font(), label->text(), label->buddy() != nullptr);
        if (room < needed)
            cuts << name(label, label->text()) + QStringLiteral(" %1 < %2").arg(room).arg(needed);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        const int ink = inkWidth(button->font(), button->text(), true);
        int needed = 0;
        // Only check boxes, radio buttons and push buttons set needed below; any other kind of
        // button is skipped.
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            // The indicator and its spacing as the style adds them to the text.
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            // The size hint's width minus the text's measured width leaves the indicator and its
            // spacing, and the ink is added to that. For example, a hint of 120 with text 100 and
            // ink 101 needs 121.
            needed = button->sizeHint().width() - text.width() + ink;
        } else if (qobject_cast<QPushButton*>(button)) {
            // The frame and a pixel clear of it on either side.
            needed = ink + 2 * (button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 1);
        } else {
            // Buttons of other kinds, such as tool buttons, are not checked.
            continue;
        }
        // A push button whose style gives a frame width of 2 and whose ink is 60 pixels needs 60 +
        // 2 × 3 = 66 pixels.
        if (button->width() < needed)
            cuts << name(button, button->text()) + QStringLiteral(" %1 < %2").arg(button->width()).arg(needed);
    }
    // A titled group box needs its title's ink plus 16 pixels, the allowance this check makes
    // around the title.
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (box->isVisibleTo(&window) && !box->title().isEmpty() &&
            box->width() < inkWidth(box->font(), box->title(), true) + 16)
            cuts << name(box, box->title()) + QStringLiteral(" title");
}

// Shows the window as the user sees it (every tab of every sheet in turn) and lists what is cut.
QStringList cutTexts(QWidget& window)
{
    // Showing the window and processing events lets the layouts give every control its final size
    // before anything is measured.
    window.show();
    QApplication::processEvents();
    QStringList cuts;
    QList<QTabWidget*> sheets = window.findChildren<QTabWidget*>();
    // A window with no tab widgets is checked once, as it stands.
    if (sheets.isEmpty()) {
        collectCuts(window, cuts);
    } else {
        for (QTabWidget* tabs : sheets)
            for (int i = 0; i < tabs->count(); ++i) {
                // Only the current page's controls are visible to the window, so each tab is made
                // current and events are processed before the check. The whole window is checked
                // on each page, and each cut found is prefixed with that tab's text.
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                QStringList page;
                collectCuts(window, page);
                for (const QString& cut : page)
                    if (!cuts.contains(cut))
                        cuts << tabs->tabText(i) + QStringLiteral(": ") + cut;
            }
    }
    window.hide();
    return cuts;
}

// The sandbox provides the dialog service, whose inspect hook sees each dialog as it opens. The
// app holds the configuration tables that several dialogs read.
class DialogTextsFit : public ::testing::Test {
protected:
    // Runs the dialog's opening (its DoModal through the dialog service) and checks it as it stands.
    template <class Dialog>
    void expectFits(Dialog& dialog, const char* what)
    {
        bool seen = false;
        // The hook sees every dialog the service opens, but only this dialog is checked, and only
        // while it is shown.
        sandbox.dialogs.inspect = [&](QDialog& shown) {
            if (&shown != &dialog)
                return;
            seen = true;
            const QStringList cuts = cutTexts(shown);
            EXPECT_TRUE(cuts.isEmpty()) << what << ":\n  " << cuts.join(QStringLiteral("\n  ")).toStdString();
        };
        dialog.DoModal();
        // The hook captures this call's locals by reference, so it is cleared before they go out
        // of scope.
        sandbox.dialogs.inspect = nullptr;
        // This fails if DoModal never went through the dialog service, in which case no check ran.
        EXPECT_TRUE(seen) << what;
    }

    AppTest::Sandbox sandbox;
    CQuorApp app;
};

// Validation messages are dropped; the schema only needs to be usable by the dialogs.
ORBAX_Logging::SchemaPtr schemaOf(std::vector<ORBAX_Logging::FieldDefinition> fields, const wchar_t* name = L"Coal")
{
    auto schema = std::make_shared<ORBAX_Logging::SchemaDefinition>(name, std::move(fields));
    ORBAX_Logging::LoadMessages ignored;
    schema->validate(ignored);
    return schema;
}

// Nine fields, one of each kind listed, so dialogs that list or pick fields have one of each kind
// to show.
ORBAX_Logging::SchemaPtr fullSchema()
{
    using namespace ORBAX_Logging;
    return schemaOf({{ROCKTYPE, L"Rock"},
                     {PERCENTAGE, L"Percent"},
                     {BOTTOM, L"To"},
                     {STRING, L"Colour"},
                     {SEAM, L"Seam"},
                     {PLY, L"Ply"},
                     {SAMPLE, L"Sample"},
                     {RECOVERED, L"Rec"},
                     {THICKNESS, L"Thick"}});
}

// A host for the unit properties dialog: one borehole on side 0 whose single unit, index 0, is
// always the selected one. Requests to select another unit do nothing.
class OneBorehole : public UnitPropertiesHost {
public:
    OneBorehole() : hole(fullSchema())
    {
        // The unit's first element gets the rock type. Bottom and thickness are both 2.5, so the
        // unit spans from 0 to 2.5.
        ORBAX_Logging::Interval unit(hole.schema, ORBAX_Logging::LithData(hole.schema));
        unit.elements[0].rockType = L"SANDSTONE";
        unit.bottom = 2.5;
        unit.thickness = 2.5;
        hole.push_back(unit);
    }
    int SelectedSide() const override { return 0; }
    int SelectedUnit() const override { return 0; }
    const ORBAX_Logging::Borehole* Borehole(int k) const override { return k == 0 ? &hole : nullptr; }
    void SelectAndShowUnit(int, int) override {}
    bool SelectNextUnit() override { return false; }
    ORBAX_Logging::Borehole hole;
};

TEST_F(DialogTextsFit, ValuePromptsShowEveryPromptTheProgramGivesThem)
{
    // Each prompt is paired with the message numbered one below it as the dialog's other text.
    for (int prompt : {132, 175, 177}) {
        CDlgDouble dialog(1.5, 2, get_message_wide(prompt - 1), get_message_wide(prompt), L"t.htm");
        expectFits(dialog, "real-number prompt");
    }
    CDlgInteger scale(250, get_message_wide(135), get_message_wide(136), L"t.htm");
    expectFits(scale, "integer prompt");
    // The same pairing is used for the string prompts, each with the same starting name.
    for (int prompt : {217, 221, 223, 227, 229, 231, 234, 236, 238}) {
        CDlgString dialog(L"new name", get_message_wide(prompt - 1), get_message_wide(prompt), L"t.htm");
        expectFits(dialog, "string prompt");
    }
}

TEST_F(DialogTextsFit, TheOptionsSheetAndTheFormatPages)
{
    // The full schema is inserted so that pages offering a choice of schema have one to list.
    ORBAX_Logging::SchemaDefinitionList& schemas = app.Tables().schemas;
    ORBAX_Logging::InsertSchemaDefinition(schemas, *fullSchema(), schemas.end());
    PropertySheet sheet(L"QUOR_Log Options");
    sheet.AddPage(new COptionsView(true, false, 100, 250, 0.05, 1, 1, 2));
    sheet.AddPage(new COptionsProject(0, QStringLiteral("Project"), 0, L"Coal", false, &schemas));
    sheet.AddPage(new COptionsSettings(true, true, false));
    sheet.AddPage(new COptionsProlog(PrologOptions(), &schemas, false));
    sheet.AddPage(new COptionsProlog4(Prolog4Options(), &schemas));
    sheet.AddPage(new COptionsCSV(&schemas, CSVOptions(), false));
    sheet.AddPage(new COptionsFonts(FontDescription(L"Arial", true, false, 12.0f),
                                    FontDescription(L"Arial", false, false, 8.0f),
                                    FontDescription(L"Arial", false, true, 10.0f)));
    expectFits(sheet, "options sheet");

    // The settings page with its third flag set, which this check calls client mode, gets a sheet
    // of its own because it lays out differently.
    PropertySheet locked(L"QUOR_Log Options");
    locked.AddPage(new COptionsSettings(true, true, true));
    expectFits(locked, "settings page in client mode");
    for (int mode : {COptionsProject::SiteOnly, COptionsProject::HatchListOnly}) {
        PropertySheet single(L"Project");
        single.AddPage(new COptionsProject(mode, 0));
        expectFits(single, "single-choice project page");
    }
    // These pages are given a file and their own sheet, and they are checked as they open, before
    // the file is read.
    CEnhancedPropertySheet csv(L"CSV options");
    csv.AddPage(new COptionsCSV(&schemas, CSVOptions(), QuorTest::data_file("document/west_bore.csv").wstring(), &csv));
    expectFits(csv, "CSV options before a read");
    CEnhancedPropertySheet prolog4(L"Prolog 4 options");
    prolog4.AddPage(new COptionsProlog4(Prolog4Options(), &schemas,
                                        QuorTest::data_file("document/north_bore.prolog").wstring(), &prolog4));
    expectFits(prolog4, "Prolog 4 options before a read");
}

// The question before printing labels names sample numbers longer than a line of its box: each breaks
// over lines, where it ran off the screen's edge and was cut.
TEST_F(DialogTextsFit, LongSampleNumbersInAQuestionBreakOverLines)
{
    // A sample number of 120 digits is far wider than a line of the box, so it can fit only by
    // breaking.
    const std::wstring number(120, L'7');
    const QString asked =
        QString::fromStdWString(ORBAX_Utilities::format_message1(27180, NamesLeftOut(391, {L"S1", number})));
    // The wrappable text differs from the question only by zero-width spaces, as the last check
    // confirms; these give the layout places to break.
    QString text = ORBAX_Platform::wrappable_text(asked);
    // Half the number's advance, so the number cannot fit on one line.
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdWString(number)) / 2;
    QTextLayout layout(text, QApplication::font()); // as a box's label lays it out, narrower than the number
    layout.beginLayout();
    // Every line the layout makes must fit within the width. A number with no break point would
    // leave a line wider than that.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        EXPECT_LE(line.naturalTextWidth(), width);
    }
    layout.endLayout();
    // Removing the zero-width spaces must restore the question exactly, so wrapping adds nothing
    // visible.
    EXPECT_EQ(text.remove(QChar(0x200B)), asked);
}

TEST_F(DialogTextsFit, TheShellsSmallDialogs)
{
    CAboutDlg about;
    expectFits(about, "about box");
    CFirstTimeSplash splash;
    expectFits(splash, "welcome");
    ErrorEntries entries;
    addErrorEntry(L"Something to look at", entries, 0x20001);
    CErrorList errors(entries);
    expectFits(errors, "error list");

    // A site with one seam of two plies, so the correlate dialog has a seam and a ply to
    // preselect.
    CorrelationDefinition site(L"North");
    site.seams.emplace_back(L"Main");
    site.seams.back().plies = {L"M1", L"M2"};
    CCorrelate correlate(&site, L"Main", L"M1");
    expectFits(correlate, "correlate");

    CImportSchema import;
    expectFits(import, "import schema");
    ORBAX_Logging::SchemaDefinitionList& schemas = app.Tables().schemas;
    ORBAX_Logging::InsertSchemaDefinition(schemas, *fullSchema(), schemas.end());
    CSelectSchema select(L"Coal", &schemas);
    expectFits(select, "select schema");

    // The host outlives the dialog, which is constructed with a reference to it.
    OneBorehole host;
    CIntervalProperties properties(host);
    expectFits(properties, "unit properties");

    // An empty list of trace files, so the dialog opens with nothing to set up.
    std::vector<TraceSetInfo> files;
    LasSetup setup(files, {});
    expectFits(setup, "trace file setup");

    LoadBoreHole side;
    expectFits(side, "which borehole");
    const ORBAX_Logging::SchemaPtr schema = fullSchema();
    CPasteSpecial paste(&schema->fields);
    expectFits(paste, "paste special");
    CRenumber renumber(L"S-", 7, L"a", 3);
    expectFits(renumber, "relabel sample numbers");
    CSampleNumber sample(L"S-010", L"S-001", L"S-009");
    expectFits(sample, "sample number");
    CSaveBoth both;
    expectFits(both, "save both");

    HatchList list(L"Main");
    // The two inbuilt entries cover the rock types offered below.
    list.entries = {{HatchListEntry::Inbuilt, L"Red", L"SANDSTONE"}, {HatchListEntry::Inbuilt, L"Black", L"COAL"}};
    // Sandstone appears twice, with 50 and 20 beside coal's 30, so the percentages total 100 and a
    // repeated rock type is shown.
    std::vector<std::wstring> rockTypes = {L"SANDSTONE", L"COAL", L"SANDSTONE"};
    std::vector<int> percentages = {50, 30, 20};
    const ConfigurationTables& tables = app.Tables();
    Setrock rock(rockTypes, percentages, &list, tables.vectors, tables.bitmaps, tables.inbuilts);
    expectFits(rock, "set rock type");
}

TEST_F(DialogTextsFit, TheConfigurationEditors)
{
    ConfigurationTables& tables = app.Tables();
    CSchemaEditor schemas(tables.schemas);
    expectFits(schemas, "schema editor");
    CFieldDefinition field(ORBAX_Logging::FieldDefinition{ORBAX_Logging::STRING, L"Colour"});
    expectFits(field, "field definition");
    CNewHatchList newList({L"Standard"});
    expectFits(newList, "new hatch list");
    CNewSchema newSchema({L"Coal"});
    expectFits(newSchema, "new schema");
    CVectorEditor vectors(tables.vectors);
    expectFits(vectors, "vector editor");
    CBitmapEditor bitmaps(tables.bitmaps);
    expectFits(bitmaps, "bitmap editor");
    CHatchListEditor hatchLists(tables.hatchLists, tables.vectors, tables.bitmaps, tables.inbuilts);
    expectFits(hatchLists, "hatch list editor");
    // A single trace definition named GR gives the editor one row to show.
    TraceDefinitionList definitions(1);
    definitions[0].name = "GR";
    CTraceDefaultsEditor traces(definitions);
    expectFits(traces, "trace defaults editor");
    CorrelationTable sites;
    CorrelationDefinition site(L"North");
    site.seams.emplace_back(L"Main");
    sites.Insert(site);
    CSeamsPliesEditor seams(sites);
    expectFits(seams, "seams and plies editor");

    LasProperty file;
    std::wstring error;
    // The read returns 0 on success and leaves its reason in error otherwise. The dialog then
    // works on the file's second curve.
    ASSERT_EQ(file.read(QuorTest::data_file("las/sample20.las").wstring(), error), 0);
    CTraceAverageValue average(file, file.curves().at(1), 2);
    expectFits(average, "trace average value");
}

TEST_F(DialogTextsFit, ThePageSetupAndTheLayoutItems)
{
    // Default page setup settings, so the dialog shows every field with its default text.
    CPageSetup pageSetup{PageSetupSettings()};
    expectFits(pageSetup, "page setup");
    // The section item's dialog reads the document, which is given the full schema so it has
    // fields to offer.
    CQuorDoc document{fullSchema()};
    SectionLayoutItem section;
    CSectionLayoutItemDialog sectionDialog(QPointF(), document, section);
    expectFits(sectionDialog, "section item");
    LegendLayoutItem legend;
    CLegendLayoutItemDialog legendDialog(legend);
    expectFits(legendDialog, "legend item");
    TitleLayoutItem title;
    CTitleLayoutItemDialog titleDialog(title);
    expectFits(titleDialog, "title item");
}

} // namespace
