/*
 * Edits a list of trace definitions. Each has a name matched plainly or as a pattern, a colour, a
 * display field from 1 to 3, a visibility flag, and either the actual range or a suggested minimum
 * and maximum. Most controls write into the selected definition as soon as they are clicked. The
 * two range edits are stored only by storeRange, into the definition last shown (m_shown), when
 * the selection moves, a definition is added or renamed, or OK is pressed, and a refused number
 * stops each of these. List rows carry their definition's index, so rows can be moved and
 * empty-named definitions stay unlisted.
 */
#include "editors/traces/TraceDefaultsEditor.h"

#include <string>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/ConfigText.h"
#include "core/catalogue/Messages.h"
#include "platform/Numbers.h"
#include "platform/services/Services.h"
#include "widgets/controls/EditorNames.h"
#include "widgets/controls/PositionedItems.h"
#include "widgets/controls/SortedItems.h"
#include "widgets/dialogs/DataExchange.h"
#include "widgets/dialogs/DialogButtons.h"
#include "widgets/dialogs/HelpPages.h"

using ORBAX_Utilities::get_message_wide;

namespace {

constexpr int kMinimumEdit = 1292;
constexpr int kMaximumEdit = 1293;
constexpr unsigned kHelpContext = 0x20000 + 209;
const wchar_t kNewTraceTopic[] = L"hidd_newtracedef.htm";

QString qs(const std::wstring& text) { return QString::fromStdWString(text); }

// Names a widget "id" followed by its number and hands it back, so it can be made, named and
// stored in one expression: 1174 gives "id1174".
template <class Button>
Button* named(Button* button, int id)
{
    button->setObjectName(QStringLiteral("id%1").arg(id));
    return button;
}

} // namespace

CTraceDefaultsEditor::CTraceDefaultsEditor(const TraceDefinitionList& definitions, QWidget* parent)
    : QDialog(parent), m_traces(definitions)
{
    setObjectName(QStringLiteral("dlg209"));
    setWindowTitle(QStringLiteral("Trace Defaults Editor"));

    m_list = named(new QListWidget(this), 1174);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* add = named(new QPushButton(QStringLiteral("&Add..."), this), 1242);
    m_delete = named(new QPushButton(QStringLiteral("&Delete"), this), 1264);
    m_rename = named(new QPushButton(QStringLiteral("&Rename..."), this), 1249);
    m_up = named(new QPushButton(QString(QChar(0x25B2)), this), 1246);
    m_down = named(new QPushButton(QString(QChar(0x25BC)), this), 1247);
    // Each arrow button shows a single character; the font families are set so that a font holding
    // it is used, and the button is held to three of its widths plus 8 pixels.
    for (QPushButton* arrow : {m_up, m_down}) {
        QFont font = arrow->font();
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        arrow->setFont(font);
        arrow->setMaximumWidth(arrow->fontMetrics().horizontalAdvance(QChar(0x25B2)) * 3 + 8);
    }

    m_plain = named(new QRadioButton(QStringLiteral("P&lain"), this), 1294);
    m_pattern = named(new QRadioButton(QStringLiteral("&Pattern"), this), 1285);
    m_matchGroup = new QButtonGroup(this);
    // The group ids equal the object ids, and OnDisplayField reads them back through checkedId.
    m_matchGroup->addButton(m_plain, 1294);
    m_matchGroup->addButton(m_pattern, 1285);

    m_colour = named(new QComboBox(this), 1142);
    m_fieldGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // Field i + 1 is labelled with its number and has id 1107 + i, so fields 1 to 3 have ids
        // 1107 to 1109.
        m_field[i] = named(new QRadioButton(QStringLiteral("&%1").arg(i + 1), this), 1107 + i);
        m_fieldGroup->addButton(m_field[i], 1107 + i);
    }
    m_invisible = named(new QCheckBox(QStringLiteral("Trace is always in&visible"), this), 1300);
    m_actualRange = named(new QRadioButton(QStringLiteral("&Use actual range"), this), 1291);
    m_suggestedRange = named(new QRadioButton(QStringLiteral("Use su&ggested range"), this), 1290);
    m_rangeGroup = new QButtonGroup(this);
    m_rangeGroup->addButton(m_actualRange, 1291);
    m_rangeGroup->addButton(m_suggestedRange, 1290);
    m_minimum = new QLineEdit(this);
    m_minimum->setObjectName(QStringLiteral("id%1").arg(kMinimumEdit));
    m_maximum = new QLineEdit(this);
    m_maximum->setObjectName(QStringLiteral("id%1").arg(kMaximumEdit));

    // Layout: the names on the left with their buttons, the values of the selected one on the right.
    auto* nameLabel = new QLabel(QStringLiteral("&Trace name search pattern:"), this);
    nameLabel->setBuddy(m_list);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(m_delete);
    listButtons->addWidget(m_rename);
    listButtons->addStretch(1);
    listButtons->addWidget(m_up);
    listButtons->addWidget(m_down);
    auto* left = new QVBoxLayout;
    left->addWidget(nameLabel);
    left->addWidget(m_list, 1);
    left->addLayout(listButtons);

    auto* matchBox = new QGroupBox(QStringLiteral("Match type:"), this);
    auto* matchLayout = new QHBoxLayout(matchBox);
    matchLayout->addWidget(m_plain);
    matchLayout->addWidget(m_pattern);
    auto* fieldBox = new QGroupBox(QStringLiteral("Display field:"), this);
    auto* fieldLayout = new QHBoxLayout(fieldBox);
    for (QRadioButton* radio : m_field)
        fieldLayout->addWidget(radio);
    auto* rangeBox = new QGroupBox(QStringLiteral("Display range:"), this);
    auto* rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->addWidget(m_actualRange, 0, 0, 1, 2);
    rangeLayout->addWidget(m_suggestedRange, 1, 0, 1, 2);
    auto* minimumLabel = new QLabel(QStringLiteral("M&inimum:"), this);
    minimumLabel->setBuddy(m_minimum);
    auto* maximumLabel = new QLabel(QStringLiteral("Ma&ximum:"), this);
    maximumLabel->setBuddy(m_maximum);
    rangeLayout->addWidget(minimumLabel, 2, 0);
    rangeLayout->addWidget(m_minimum, 2, 1);
    rangeLayout->addWidget(maximumLabel, 3, 0);
    rangeLayout->addWidget(m_maximum, 3, 1);
    auto* colourLabel = new QLabel(QStringLiteral("&Colour:"), this);
    colourLabel->setBuddy(m_colour);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colour, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(matchBox);
    right->addLayout(colourRow);
    right->addWidget(fieldBox);
    right->addWidget(rangeBox);
    right->addWidget(m_invisible);
    right->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto showHelp = [this] { HelpPages::ShowContext(this, kHelpContext); };
    const DialogButtonRow buttons = OkCancelButtons(this, QStringLiteral("&OK"), QStringLiteral("Help"), showHelp);
    AddHelpKey(this, showHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons.layout);

    // The colours, sorted by name, each carrying its index.
    for (int colour = 0; colour < TraceColourCount; ++colour)
        SortedItems::addSorted(m_colour, qs(get_message_wide(300 + colour)), colour);
    // No colour is shown until a definition is; OnSelchangeTrace then picks the item whose data is
    // that definition's colour index.
    m_colour->setCurrentIndex(-1);

    // Each row keeps its definition's index in m_traces as data. Empty names are skipped, so row r
    // can show definition r + 1 or later, and every lookup goes through definitionAt.
    for (std::size_t i = 0; i < m_traces.size(); ++i) {
        if (m_traces[i].name.empty())
            continue; // kept and written back, but not listed
        auto* item = new QListWidgetItem(qs(ConfigText::Widen(m_traces[i].name)), m_list);
        item->setData(Qt::UserRole, static_cast<int>(i));
    }

    connect(add, &QPushButton::clicked, this, &CTraceDefaultsEditor::OnAdd);
    connect(m_rename, &QPushButton::clicked, this, &CTraceDefaultsEditor::OnRename);
    connect(m_delete, &QPushButton::clicked, this, &CTraceDefaultsEditor::OnDelete);
    connect(m_up, &QPushButton::clicked, this, &CTraceDefaultsEditor::OnMoveUp);
    connect(m_down, &QPushButton::clicked, this, &CTraceDefaultsEditor::OnMoveDown);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CTraceDefaultsEditor::OnSelchangeTrace);
    connect(m_colour, &QComboBox::activated, this, &CTraceDefaultsEditor::OnSelchangeColour);
    connect(m_matchGroup, &QButtonGroup::idClicked, this, &CTraceDefaultsEditor::OnMatchType);
    connect(m_fieldGroup, &QButtonGroup::idClicked, this, &CTraceDefaultsEditor::OnDisplayField);
    connect(m_rangeGroup, &QButtonGroup::idClicked, this, &CTraceDefaultsEditor::OnRangeType);
    connect(m_invisible, &QCheckBox::clicked, this, &CTraceDefaultsEditor::OnInvisible);

    // The first row, if there is one, is selected, and OnSelchangeTrace is called directly to fill
    // the controls for it.
    SortedItems::selectQuietly(m_list, m_list->count() > 0 ? 0 : -1);
    OnSelchangeTrace();
}

// Runs the dialog modally through the platform's dialog service and returns its result.
int CTraceDefaultsEditor::DoModal() { return ORBAX_Platform::dialogs().run(*this); }

QString CTraceDefaultsEditor::FormatRange(double value)
{
    return QString::fromStdString(ORBAX_Platform::format_shortest(value));
}

// Maps a list row to its index in m_traces through the row's data; callers treat a negative result
// as no definition.
int CTraceDefaultsEditor::definitionAt(int row) const { return PositionedItems::PositionAt(m_list, row); }

// The selected row, not the current one: the list makes its first row current without selecting it
// when it takes the focus, and nothing the user did not select may be changed or deleted.
int CTraceDefaultsEditor::selectedDefinition() const { return definitionAt(SortedItems::selectedRow(m_list)); }

// Writes the range edits into the shown definition, m_shown, which is still the old row while a
// selection change is handled. With nothing shown it stores nothing and succeeds. A refused number
// returns false with neither value stored.
bool CTraceDefaultsEditor::storeRange()
{
    const int index = definitionAt(m_shown);
    if (index < 0)
        return true;
    // Both edits are read before either is stored, so that a refused one changes nothing.
    double minimum = 0;
    double maximum = 0;
    if (!Ddx::Run(this, [&] {
            minimum = Ddx::TypedNumber(m_minimum);
            maximum = Ddx::TypedNumber(m_maximum);
        }))
        return false;
    TraceDefinition& definition = m_traces[static_cast<std::size_t>(index)];
    definition.minimum = minimum;
    definition.maximum = maximum;
    return true;
}

// An exclusive group will not let its checked button be unchecked, so exclusivity is lifted while
// the buttons are cleared and then restored.
void CTraceDefaultsEditor::clearControls()
{
    m_colour->setCurrentIndex(-1);
    m_minimum->clear();
    m_maximum->clear();
    for (QButtonGroup* group : {m_matchGroup, m_rangeGroup, m_fieldGroup}) {
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
    m_invisible->setChecked(false);
}

// Stores the range of the definition being left before anything else. If that fails, the old row
// is selected again, so the refused text stays beside its own definition.
void CTraceDefaultsEditor::OnSelchangeTrace()
{
    if (!storeRange()) {
        // The refused edits stay with the definition they belong to.
        SortedItems::selectQuietly(m_list, m_shown);
        return;
    }
    // From here on the range edits belong to the newly selected row.
    m_shown = SortedItems::selectedRow(m_list);
    int index = definitionAt(m_shown);
    if (index < 0) {
        clearControls();
    } else {
        // Any pattern value other than 1 is shown as plain.
        const TraceDefinition& definition = m_traces[static_cast<std::size_t>(index)];
        (definition.pattern == 1 ? m_pattern : m_plain)->setChecked(true);
        m_invisible->setChecked(!definition.visible);
        // A field outside 1 to 3 leaves every field button unchecked, using the same lifting of
        // exclusivity as clearControls.
        if (definition.displayField >= 1 && definition.displayField <= 3) {
            m_field[definition.displayField - 1]->setChecked(true);
        } else {
            m_fieldGroup->setExclusive(false);
            for (QRadioButton* radio : m_field)
                radio->setChecked(false);
            m_fieldGroup->setExclusive(true);
        }
        // findData gives -1 for a colour index that is not in the box, which leaves the box blank.
        m_colour->setCurrentIndex(m_colour->findData(definition.colourIndex));
        (definition.ownRange ? m_actualRange : m_suggestedRange)->setChecked(true);
        m_minimum->setText(FormatRange(definition.minimum));
        m_maximum->setText(FormatRange(definition.maximum));
    }
    enableControls();
}

// Rename, Delete and the invisible box need a selection. The arrows also need a neighbour, so Up
// is off on row 0 and Down on the last row. All value controls are disabled for a trace marked
// invisible.
void CTraceDefaultsEditor::enableControls()
{
    const int row = SortedItems::selectedRow(m_list);
    const bool selected = definitionAt(row) >= 0;
    const bool values = selected && !m_invisible->isChecked();
    m_rename->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_up->setEnabled(selected && row > 0);
    m_down->setEnabled(selected && row < m_list->count() - 1);
    m_invisible->setEnabled(selected);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_field[0], m_field[1], m_field[2], m_plain, m_pattern, m_colour,
                                         m_actualRange, m_suggestedRange, m_minimum, m_maximum})
        control->setEnabled(values);
}

bool CTraceDefaultsEditor::askName(std::wstring& name)
{
    // Trace definitions may share a name; an empty one, or one the file cannot hold, is refused.
    return EditorNames::AskNewName(this, name, {230, 231, kNewTraceTopic, 0}, {});
}

// The shown range is stored first because the new row takes the selection; a refused number or a
// cancelled name adds nothing.
void CTraceDefaultsEditor::OnAdd()
{
    if (!storeRange())
        return;
    std::wstring name = L"new_trace_name";
    if (!askName(name))
        return;
    TraceDefinition definition; // 0 to 100, blue, field 1, visible, suggested range, plain
    definition.name = ConfigText::Narrow(name);
    // The definition is appended, so its index is the new last one, which matches the row added at
    // the end of the list.
    m_traces.push_back(definition);
    auto* item = new QListWidgetItem(qs(ConfigText::Widen(definition.name)), m_list);
    item->setData(Qt::UserRole, static_cast<int>(m_traces.size() - 1));
    SortedItems::selectQuietly(m_list, m_list->count() - 1);
    OnSelchangeTrace();
}

// A refused range stops the rename before the name changes; without a selected definition nothing
// happens.
void CTraceDefaultsEditor::OnRename()
{
    int index = selectedDefinition();
    if (index < 0 || !storeRange())
        return;
    TraceDefinition& definition = m_traces[static_cast<std::size_t>(index)];
    std::wstring name = ConfigText::Widen(definition.name);
    if (!askName(name))
        return;
    // A plain match takes the name as typed. A pattern match goes through SetName, and a warning
    // is shown when it returns false.
    if (m_plain->isChecked()) {
        definition.name = ConfigText::Narrow(name);
        definition.pattern = 0;
    } else if (!definition.SetName(ConfigText::Narrow(name))) {
        ORBAX_Platform::showMessage(this, get_message_wide(232), ORBAX_Platform::MessageButtons::Ok,
                                    ORBAX_Platform::MessageIcon::Warning);
    }
    // The row shows whatever name the definition holds afterwards, whether or not SetName accepted
    // the new one.
    PositionedItems::Rename(m_list, SortedItems::selectedRow(m_list), qs(ConfigText::Widen(definition.name)));
    OnSelchangeTrace();
}

// The selected row and its definition are erased together; on a negative result nothing further is
// done.
void CTraceDefaultsEditor::OnDelete()
{
    if (PositionedItems::Erase(m_traces, m_list, SortedItems::selectedRow(m_list)) < 0)
        return;
    // The edits held the removed definition's range: they go with it.
    m_shown = -1;
    // With m_shown at -1 the next storeRange stores nothing, so the cleared edits never reach
    // another definition.
    clearControls();
    enableControls();
}

// Moves the selected row and its definition by step: -1 moves up, +1 moves down. m_shown follows
// the row it named: with row 3 selected and shown, moving up makes m_shown 2, and if row 2 was the
// one shown it becomes 3.
void CTraceDefaultsEditor::moveSelected(int step)
{
    const int row = SortedItems::selectedRow(m_list);
    if (!PositionedItems::MoveSelected(m_list, m_traces, step))
        return;
    // The range edits belong to the definition shown, which has moved with its row.
    if (m_shown == row)
        m_shown = row + step;
    else if (m_shown == row + step)
        m_shown = row;
    enableControls();
}

void CTraceDefaultsEditor::OnMoveUp() { moveSelected(-1); }

void CTraceDefaultsEditor::OnMoveDown() { moveSelected(+1); }

// The box is sorted by name, so the colour index is read from the item's data, not from its row.
// Nothing happens without a selected definition and a chosen colour.
void CTraceDefaultsEditor::OnSelchangeColour()
{
    int index = selectedDefinition();
    if (index < 0 || m_colour->currentIndex() < 0)
        return;
    m_traces[static_cast<std::size_t>(index)].colourIndex = m_colour->currentData().toInt();
}

// Switching to pattern passes the current name through SetName again and warns when it returns
// false.
void CTraceDefaultsEditor::OnMatchType()
{
    int index = selectedDefinition();
    if (index < 0)
        return;
    TraceDefinition& definition = m_traces[static_cast<std::size_t>(index)];
    if (m_plain->isChecked()) {
        definition.pattern = 0;
    } else if (m_pattern->isChecked() && !definition.SetName(definition.name)) {
        ORBAX_Platform::showMessage(this, get_message_wide(232), ORBAX_Platform::MessageButtons::Ok,
                                    ORBAX_Platform::MessageIcon::Warning);
    }
}

void CTraceDefaultsEditor::OnDisplayField()
{
    int index = selectedDefinition();
    if (index < 0)
        return;
    int checked = m_fieldGroup->checkedId();
    // checkedId gives a button id: 1108 means field 2, 1109 means field 3, and 1107 or no checked
    // button (-1) means field 1.
    m_traces[static_cast<std::size_t>(index)].displayField = checked == 1108 ? 2 : checked == 1109 ? 3 : 1;
}

// The actual-range button sets ownRange, and the suggested-range button clears it.
void CTraceDefaultsEditor::OnRangeType()
{
    int index = selectedDefinition();
    if (index >= 0)
        m_traces[static_cast<std::size_t>(index)].ownRange = m_actualRange->isChecked();
}

// Stores the visibility, then enables or greys the value controls to match.
void CTraceDefaultsEditor::OnInvisible()
{
    int index = selectedDefinition();
    if (index < 0)
        return;
    m_traces[static_cast<std::size_t>(index)].visible = !m_invisible->isChecked();
    enableControls();
}

// OK closes the dialog only once the shown range edits are stored; a refused number keeps the
// dialog open.
void CTraceDefaultsEditor::accept()
{
    if (storeRange())
        QDialog::accept();
}
