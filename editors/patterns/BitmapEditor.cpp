/*
 * Edits the table of bitmap hatch patterns, each either taken from an image file or typed as rows
 * of a mono bitmap with a width. ShowPattern fills the controls from the pattern at a position,
 * PointPreviews aims the preview at the shown one, CompileShown parses the typed width and rows
 * into it, and UpdatePatternControls enables controls by selection and source. Choosing the
 * external source or browsing for a file loads the image into the selected pattern at once, while
 * typed rows reach a pattern only through a successful compile. ColourItemOf colours the name item
 * of a pattern that has no width or height.
 */
#include "editors/patterns/BitmapEditor.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/catalogue/Messages.h"
#include "editors/patterns/BitmapView.h"
#include "editors/patterns/ImageFileFilter.h"
#include "platform/Paths.h"
#include "platform/services/QtNames.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "widgets/controls/EditorButton.h"
#include "widgets/controls/EditorNames.h"
#include "widgets/controls/GuardedHandler.h"
#include "widgets/controls/SortedItems.h"
#include "widgets/controls/UpDownControl.h"
#include "widgets/dialogs/DataExchange.h"
#include "widgets/dialogs/ErrorList.h"
#include "widgets/dialogs/PromptedName.h"

namespace {

// The colour ColourItemOf gives the name item of a pattern whose width or height is 0.
constexpr std::uint32_t incompleteColour = 0xFFFF0000u;
constexpr int filterMessage = 224;

constexpr EditorNames::NamePrompt kNamePrompt{222, 223, L"hidd_newbitmap.htm", EditorNames::DuplicateBitmap};
constexpr CPatternEditor::Texts kTexts{207, "Bitmap Editor", "&Bitmap hatch:", 1174, 225, L"new bitmap", kNamePrompt};

// Relative image file names are resolved against this folder, both when loading and when opening
// the file chooser.
std::filesystem::path ProgramFolder() { return ORBAX_Platform::Settings::ProgramFolder(); }

// The image file named in the field, as the name it stands for (a name Qt gave back with U+FFFD for a
// byte stays so, and names no file).
std::wstring FieldName(const QLineEdit* edit)
{
    std::wstring name;
    ORBAX_Platform::name_from_qt(edit->text(), name);
    return name;
}

} // namespace

// The editor is given a factory that makes a fresh pattern from nothing but a typed name.
CBitmapEditor::CBitmapEditor(const BitmapTable& table, QWidget* parent)
    : PatternTableEditor(
          kTexts, table, [](const std::wstring& name) { return BitmapPattern(name); }, parent)
{
    // The controls are made before OnInitDialog is called, so any override here that it reaches
    // finds them already built.
    build();
    OnInitDialog();
}

void CBitmapEditor::build()
{
    // The two source radios share a button group, so checking one unchecks the other; the code
    // reads only which one is checked.
    externalRadio = new QRadioButton(QStringLiteral("&External file"), this);
    externalRadio->setObjectName(QStringLiteral("id1265"));
    monoRadio = new QRadioButton(QStringLiteral("&Mono"), this);
    monoRadio->setObjectName(QStringLiteral("id1266"));
    auto* sources = new QButtonGroup(this);
    sources->addButton(externalRadio);
    sources->addButton(monoRadio);
    fileEdit = new QLineEdit(this);
    fileEdit->setObjectName(QStringLiteral("id1267"));
    // Read-only: the file name changes only through the browse button, which loads the file in the
    // same step.
    fileEdit->setReadOnly(true);
    browseButton = EditorButton("&...", 1268, this);
    browseButton->setMaximumWidth(32);
    // The rows, one per line as the configuration file lists them.
    rowsEdit = new QPlainTextEdit(this);
    rowsEdit->setObjectName(QStringLiteral("id1256"));
    rowsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    rowsEdit->setTabChangesFocus(true);
    rowsEdit->setMinimumHeight(90);
    // A fixed-pitch font keeps the characters of successive rows lined up column under column.
    rowsEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    widthEdit = new QLineEdit(this);
    widthEdit->setObjectName(QStringLiteral("id1009"));
    widthEdit->setMaximumWidth(60);
    // The spin control steps the width edit between 1 and 100; a typed width is still checked when
    // it is compiled.
    spin = new UpDownControl(widthEdit, 1, 100, this);
    spin->setObjectName(QStringLiteral("id1170"));
    auto* widthLabel = new QLabel(QStringLiteral("&Width:"), this);
    widthLabel->setBuddy(widthEdit);
    // compileButton has to exist here, because the grid below places it.
    MakeCompileButton();

    auto* source = new QGridLayout;
    source->addWidget(externalRadio, 0, 0);
    source->addWidget(fileEdit, 0, 1, 1, 3);
    source->addWidget(browseButton, 0, 4);
    source->addWidget(monoRadio, 1, 0, Qt::AlignTop);
    source->addWidget(rowsEdit, 1, 1, 1, 4);
    source->addWidget(widthLabel, 2, 1, Qt::AlignRight);
    auto* width = new QHBoxLayout;
    width->setSpacing(0);
    width->addWidget(widthEdit);
    width->addWidget(spin);
    source->addLayout(width, 2, 2);
    source->addWidget(compileButton, 2, 3, 1, 2, Qt::AlignRight);
    // Column 3 takes the spare width, so the file and rows edits widen with the dialog while the
    // radios and buttons keep their size.
    source->setColumnStretch(3, 1);

    preview = new CBitmapView(this);
    preview->setObjectName(QStringLiteral("id1253"));
    auto* previewGroup = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(preview);

    Layout(source, previewGroup, QSize(600, 520));

    connect(nameCombo, &QComboBox::activated, this, &CBitmapEditor::OnSelchangeBitmap);
    // Filling the edits from code notifies as typing does; showing a pattern clears the flag after.
    connect(rowsEdit, &QPlainTextEdit::textChanged, this, &CBitmapEditor::OnChangeDefinition);
    connect(widthEdit, &QLineEdit::textChanged, this, &CBitmapEditor::OnChangeDefinition);
    connect(externalRadio, &QRadioButton::clicked, this, &CBitmapEditor::OnSourceType);
    connect(monoRadio, &QRadioButton::clicked, this, &CBitmapEditor::OnSourceType);
    connect(browseButton, &QPushButton::clicked, this, &CBitmapEditor::OnBrowseFile);
}

// The combo is sorted by name and keeps each pattern's position as item data, so the item is found
// by that data; a pattern with no item is left alone. A width or height of 0, as after an image
// that failed to load, marks the item, and a complete pattern has its colour cleared.
void CBitmapEditor::ColourItemOf(int position)
{
    const int item = SortedItems::findData(nameCombo, position);
    if (item < 0)
        return;
    const BitmapPattern& pattern = patterns[static_cast<std::size_t>(position)];
    if (pattern.width != 0 && pattern.height != 0)
        nameCombo->ClearItemColour(item);
    else
        nameCombo->SetItemColour(item, incompleteColour);
}

// The preview keeps the address of the shown pattern, not its contents, so each repaint draws
// whatever the pattern holds then; it is null when nothing is shown.
void CBitmapEditor::PointPreviews()
{
    preview->pattern = shownPosition >= 0 ? &patterns[static_cast<std::size_t>(shownPosition)] : nullptr;
    preview->update();
}

void CBitmapEditor::OnSelchangeBitmap() { SelectionChanged(); }

// Fills the controls without changing the pattern. setChecked does not emit clicked, so
// OnSourceType does not run. With no pattern, only the width and rows edits are emptied.
void CBitmapEditor::ShowPattern(int position)
{
    if (position < 0) {
        widthEdit->clear();
        rowsEdit->clear();
    } else {
        const BitmapPattern& pattern = patterns[static_cast<std::size_t>(position)];
        const bool external = pattern.kind == BitmapPattern::ImageFile;
        externalRadio->setChecked(external);
        monoRadio->setChecked(!external);
        // Only one source's edits hold text at a time, so the other source's edits are emptied.
        if (external) {
            fileEdit->setText(ORBAX_Platform::qt_from_name(pattern.fileName));
            rowsEdit->clear();
            widthEdit->clear();
        } else {
            fileEdit->clear();
            widthEdit->setText(QString::number(pattern.width));
            rowsEdit->setPlainText(QString::fromStdWString(pattern.rowsText));
        }
    }
}

// Returns false when nothing is shown or the width is refused; otherwise it returns what
// CompileDone makes of the parse result and its messages.
bool CBitmapEditor::CompileShown()
{
    if (shownPosition < 0)
        return false;
    BitmapPattern& pattern = patterns[static_cast<std::size_t>(shownPosition)];
    if (externalRadio->isChecked()) {
        // An image-file pattern has nothing to compile: its file was read when it was chosen.
        modified = false;
        UpdateControls();
        return true;
    }
    // Compiled into a copy, so that rows that do not compile leave the pattern as it was.
    BitmapPattern compiled(pattern);
    // A width that is not wholly an integer ("8,5", "8px") is refused as every typed integer is,
    // the focus back in its edit, rather than compiled as a width of 0 and told as one.
    if (!Ddx::Run(this, [&] { Ddx::Text(true, widthEdit, compiled.width); }))
        return false;
    ConfigMessageList messages;
    // The parser reads the rows into the copy, which already holds the width typed above; every
    // problem it finds goes into messages.
    const bool parsed = BitmapPattern::ParseMonoData(messages, rowsEdit->toPlainText().toStdWString(), compiled, 1);
    // The shown pattern is replaced only when the parse succeeds.
    if (parsed)
        pattern = compiled;
    return CompileDone(parsed, messages);
}

// Runs when the user clicks a source radio. Mono only prepares the edits and sets modified, which
// enables Compile; the pattern keeps its image until the rows are compiled. External loads the
// named file into the pattern at once.
void CBitmapEditor::OnSourceType()
{
    EDITOR_GUARDED({
        const int position = SelectedPosition();
        if (position < 0)
            return;
        if (monoRadio->isChecked()) {
            // An empty width is given 8 as a starting value; a width already there is kept.
            if (widthEdit->text().isEmpty())
                widthEdit->setText(QStringLiteral("8"));
            fileEdit->clear();
            modified = true;
        } else {
            BitmapPattern& pattern = patterns[static_cast<std::size_t>(position)];
            std::wstring errorText;
            // A file that cannot be read is not reported here: the pattern turns red until one can.
            BitmapPattern::LoadImageFile(FieldName(fileEdit), pattern, errorText, ProgramFolder());
            // LoadImageFile may leave the pattern without a size, so the item's colour is checked
            // again.
            ColourItemOf(position);
            widthEdit->clear();
            rowsEdit->clear();
            // The file has been taken: nothing is left to compile.
            modified = false;
        }
        preview->update();
        UpdateControls();
    });
}

// Works only for a selected pattern with the external source. The chooser opens at the current
// file, or at the program folder when the field is empty. A relative name is taken against that
// folder, so "hatch/brick.png" opens at the program folder's hatch/brick.png.
void CBitmapEditor::OnBrowseFile()
{
    EDITOR_GUARDED({
        const int position = SelectedPosition();
        if (position < 0 || !externalRadio->isChecked())
            return;
        BitmapPattern& pattern = patterns[static_cast<std::size_t>(position)];
        const std::filesystem::path folder = ProgramFolder();
        std::filesystem::path start = folder;
        if (!fileEdit->text().isEmpty()) {
            start = ORBAX_Platform::path_from_wide(FieldName(fileEdit));
            if (start.is_relative())
                start = folder / start;
        }
        QString selectedFilter;
        QString chosen;
        if (!ORBAX_Platform::filePrompts().openFileName(
                this, QStringLiteral("Open"), ORBAX_Platform::qt_from_name(ORBAX_Platform::wide_from_path(start)),
                ImageFileFilter(ORBAX_Utilities::get_message_wide(filterMessage)), selectedFilter, chosen))
            return;
        std::wstring name;
        // A name the configuration file cannot hold is refused here, while the pattern keeps its file:
        // written in another form it would name another file at the next start.
        if (!PromptedFileName(this, chosen, name) || !EditorNames::AcceptFileName(this, name))
            return;
        std::wstring errorText;
        if (!BitmapPattern::LoadImageFile(name, pattern, errorText, folder)) {
            // A file that does not load is reported in an error list, but the field, preview and
            // item colour are still updated afterwards. The field shows pattern.fileName, whatever
            // LoadImageFile left there, not the name that was chosen.
            ErrorEntries entries;
            addErrorEntry(ORBAX_Utilities::format_message2(1108, pattern.name, pattern.fileName) + L"\n" + errorText,
                          entries, 0x30008);
            CErrorList errors(entries, this);
            errors.DoModal();
        }
        fileEdit->setText(ORBAX_Platform::qt_from_name(pattern.fileName));
        preview->update();
        ColourItemOf(position);
    });
}

// Typed-row controls are enabled only for a selected mono pattern, and file controls only for a
// selected external one. Compile is enabled only when a selected mono pattern has changes not yet
// compiled.
void CBitmapEditor::UpdatePatternControls(bool selected)
{
    const bool external = externalRadio->isChecked();
    externalRadio->setEnabled(selected);
    monoRadio->setEnabled(selected);
    widthEdit->setEnabled(selected && !external);
    rowsEdit->setEnabled(selected && !external);
    spin->setEnabled(!external);
    compileButton->setEnabled(selected && modified && !external);
    fileEdit->setEnabled(selected && external);
    browseButton->setEnabled(selected && external);
}
