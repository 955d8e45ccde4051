/*
 * A dialog that edits the caller's list of LAS trace sets in place. It lists the loaded files,
 * shows the chosen file's depth range and its listed traces, and edits the chosen trace's
 * settings. m_file and m_trace hold indexes into m_entries and into that entry's curves, with -1
 * for none; exchange moves values between those and the controls. Before the selection changes, a
 * save through UpdateData(true) runs first, and if it refuses, the old selection is put back.
 * Added files are appended with state Added and dropped again on Cancel. Unloaded ones are only
 * marked, and lists changed from code are changed with their signals blocked.
 */
#include "dialogs/LasSetup.h"

#include <filesystem>
#include <sstream>

#include <QButtonGroup>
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
#include "core/model/NoCaseCompare.h"
#include "las/LasException.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/services/QtNames.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "widgets/dialogs/DataExchange.h"
#include "widgets/dialogs/DialogButtons.h"
#include "widgets/dialogs/DialogUnits.h"
#include "widgets/dialogs/FileFilters.h"
#include "widgets/dialogs/PromptedName.h"

using ORBAX_Utilities::get_message_wide;

namespace {

// The dialog's resource number, handed to DdxDialog.
constexpr int kResource = 134;

QString Text(const std::wstring& text) { return QString::fromStdWString(text); }

// Always fixed notation with three decimals in the classic locale, so the decimal sign is a point
// whatever the user's locale: 1.23456 gives "1.235", 12 gives "12.000".
std::wstring Fixed3(double value)
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(3);
    out << value;
    return out.str();
}

void ShowNumber(QLineEdit* edit, double value) { edit->setText(Text(Fixed3(value))); }

// Three decimals on display. A text left as it was shown keeps the value whole: its digits beyond the
// third, and the range of a curve without a value, which shows as "nan". Any other text is read as
// every typed number is, and refused when it is not wholly a number.
void Number(bool save, QLineEdit* edit, double& value)
{
    // With value 1.23456 the edit shows "1.235"; saving with that text untouched keeps 1.23456,
    // and so does typing "1.235" again, since only a text different from the shown one is read.
    if (!save)
        ShowNumber(edit, value);
    else if (edit->text() != Text(Fixed3(value)))
        value = Ddx::TypedNumber(edit);
}

// "LAS files (*.LAS)|*.LAS|All Files (*.*)|*.*||" as a file prompt's filter list.
QString PromptFilter(const std::wstring& text) { return QtFileFilters(text).join(QStringLiteral(";;")); }

// The object name carries the control number: 1039 gives "id1039".
QLineEdit* MakeEdit(QWidget* parent, int id, bool readOnly = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("id%1").arg(id));
    edit->setReadOnly(readOnly);
    return edit;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// m_entries refers to the caller's vector, so every edit, addition and state change made here
// lands in it directly. The trace definitions are kept to build each file that Add New reads.
LasSetup::LasSetup(std::vector<TraceSetInfo>& entries, TraceDefinitionList traceDefinitions, QWidget* parent)
    : DdxDialog(kResource, parent), m_entries(entries), m_traceDefinitions(std::move(traceDefinitions))
{
    setWindowTitle(QStringLiteral("Trace Manager"));
    buildControls();
    // The size is given in dialog units, so it scales with the dialog's font.
    resize(DialogUnits(this).size(354, 270));
}

void LasSetup::buildControls()
{
    auto* top = new QVBoxLayout(this);
    // Three columns stretched 3:2:3: files with their depths, the chosen file's traces, and the
    // chosen trace's settings.
    auto* columns = new QHBoxLayout;
    top->addLayout(columns, 1);

    // Files: the list, the file's depths, and the buttons that add and unload files.
    auto* fileBox = new QVBoxLayout;
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("id1038"));
    m_files->setSortingEnabled(false);
    m_files->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fileBox->addWidget(MakeLabel(this, QStringLiteral("&Files:"), m_files));
    fileBox->addWidget(m_files, 1);
    auto* depths = new QGridLayout;
    m_start = MakeEdit(this, 1039, true);
    m_stop = MakeEdit(this, 1040, true);
    m_increment = MakeEdit(this, 1041, true);
    depths->addWidget(MakeLabel(this, QStringLiteral("Start:"), m_start), 0, 0);
    depths->addWidget(m_start, 0, 1);
    depths->addWidget(MakeLabel(this, QStringLiteral("Stop:"), m_stop), 1, 0);
    depths->addWidget(m_stop, 1, 1);
    depths->addWidget(MakeLabel(this, QStringLiteral("Increment:"), m_increment), 2, 0);
    depths->addWidget(m_increment, 2, 1);
    fileBox->addLayout(depths);
    auto* fileButtons = new QHBoxLayout;
    m_addNew = new QPushButton(QStringLiteral("Add Ne&w..."), this);
    m_addNew->setObjectName(QStringLiteral("id1141"));
    m_unload = new QPushButton(QStringLiteral("&Unload"), this);
    m_unload->setObjectName(QStringLiteral("id1140"));
    fileButtons->addWidget(m_addNew);
    fileButtons->addWidget(m_unload);
    fileBox->addLayout(fileButtons);
    columns->addLayout(fileBox, 3);

    // Traces of the chosen file.
    auto* traceBox = new QVBoxLayout;
    m_traces = new QListWidget(this);
    m_traces->setObjectName(QStringLiteral("id1144"));
    m_traces->setSortingEnabled(false);
    traceBox->addWidget(MakeLabel(this, QStringLiteral("&Traces:"), m_traces));
    traceBox->addWidget(m_traces, 1);
    columns->addLayout(traceBox, 2);

    // The chosen trace's settings.
    auto* settings = new QVBoxLayout;
    auto* fieldGroup = new QGroupBox(QStringLiteral("Field"), this);
    auto* fieldLayout = new QHBoxLayout(fieldGroup);
    m_field = new QButtonGroup(this);
    static const char* const fieldTexts[3] = {"&1", "&2", "&3"};
    for (int i = 0; i < 3; ++i) {
        m_fieldButtons[i] = new QRadioButton(QString::fromLatin1(fieldTexts[i]), fieldGroup);
        m_fieldButtons[i]->setObjectName(QStringLiteral("id%1").arg(1107 + i));
        // Button ids 0 to 2 are the values of displayField that Ddx::Radio shows and saves.
        m_field->addButton(m_fieldButtons[i], i);
        fieldLayout->addWidget(m_fieldButtons[i]);
    }
    settings->addWidget(fieldGroup);

    auto* colourRow = new QHBoxLayout;
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("id1142"));
    colourRow->addWidget(MakeLabel(this, QStringLiteral("&Colour:"), m_colour));
    colourRow->addWidget(m_colour, 1);
    settings->addLayout(colourRow);

    m_range = new QButtonGroup(this);
    auto rangeGroup = [this, settings](const QString& title, const QString& radioText, int radioId, int minId,
                                       const QString& minText, int maxId, const QString& maxText, bool readOnly,
                                       QRadioButton*& radio, QLineEdit*& minEdit, QLineEdit*& maxEdit) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        radio = new QRadioButton(radioText, group);
        radio->setObjectName(QStringLiteral("id%1").arg(radioId));
        // Ids follow the order of creation: the actual range is 0 and the suggested range 1, the
        // values exchange maps ownRange to.
        m_range->addButton(radio, m_range->buttons().size());
        minEdit = MakeEdit(group, minId, readOnly);
        maxEdit = MakeEdit(group, maxId, readOnly);
        grid->addWidget(radio, 0, 0, 1, 2);
        grid->addWidget(MakeLabel(group, minText, minEdit), 1, 0);
        grid->addWidget(minEdit, 1, 1);
        grid->addWidget(MakeLabel(group, maxText, maxEdit), 2, 0);
        grid->addWidget(maxEdit, 2, 1);
        settings->addWidget(group);
    };
    rangeGroup(QStringLiteral("Actual Range"), QStringLiteral("U&sing"), 1029, 1037, QStringLiteral("M&in:"), 1020,
               QStringLiteral("&Max:"), true, m_actual, m_actualMin, m_actualMax);
    rangeGroup(QStringLiteral("Suggested Range"), QStringLiteral("Usin&g"), 1030, 1026, QStringLiteral("Mi&n:"), 1027,
               QStringLiteral("Ma&x:"), false, m_suggested, m_suggestedMin, m_suggestedMax);

    auto* shiftRow = new QGridLayout;
    m_shift = MakeEdit(this, 1128);
    m_filter = MakeEdit(this, 1143);
    shiftRow->addWidget(MakeLabel(this, QStringLiteral("S&hift:"), m_shift), 0, 0);
    shiftRow->addWidget(m_shift, 0, 1);
    shiftRow->addWidget(MakeLabel(this, QStringLiteral("Filter &distance:"), m_filter), 1, 0);
    shiftRow->addWidget(m_filter, 1, 1);
    settings->addLayout(shiftRow);
    settings->addStretch(1);
    columns->addLayout(settings, 3);

    top->addLayout(OkCancelButtons(this, QStringLiteral("&OK"), QStringLiteral("Help"), [this] { OnHelp(); }).layout);

    // Choices by the user only: lists filled or selected from code send nothing.
    connect(m_files, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_files->signalsBlocked())
            OnChooseFile();
    });
    connect(m_traces, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_traces->signalsBlocked())
            OnChooseTrace();
    });
    connect(m_addNew, &QPushButton::clicked, this, &LasSetup::OnAddNew);
    connect(m_unload, &QPushButton::clicked, this, &LasSetup::OnUnload);
}

// Only entries not marked ToUnload or Discarded are listed. Each row keeps its entry's index in
// m_entries, not its row, so unlisted entries and sorting don't shift indexes.
bool LasSetup::OnInitDialog()
{
    {
        QSignalBlocker block(m_files);
        m_files->clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].state != TraceSetInfo::ToUnload && m_entries[i].state != TraceSetInfo::Discarded)
                addFileLine(m_entries[i].fileName, static_cast<int>(i));
    }
    {
        QSignalBlocker block(m_colour);
        m_colour->clear();
        // 17 colours, messages 300 to 316, each item's data being its colour index; no colour is
        // shown until a trace is chosen.
        for (int c = 0; c <= 16; ++c)
            m_colour->addItem(Text(get_message_wide(300 + c)), c);
        m_colour->setCurrentIndex(-1);
    }
    updateControls();
    return DdxDialog::OnInitDialog();
}

// Walks past every row that compares less than or equal to `name` and inserts before the first
// greater one, so equal names go after those already there. With rows "a.las" and "c.las", "B.las"
// goes to row 1, and that row is returned.
int LasSetup::addFileLine(const std::wstring& name, int entry)
{
    // Sorted without regard to case, as the list always was; Qt's own sorting would go by case.
    const NoCaseCompare compare;
    int row = 0;
    while (row < m_files->count() && compare.Compare(m_files->item(row)->text().toStdWString(), name) <= 0)
        ++row;
    auto* item = new QListWidgetItem(QString::fromStdWString(ORBAX_Platform::shown_file_name(name)));
    item->setData(Qt::UserRole, entry);
    m_files->insertItem(row, item);
    return row;
}

// Linear search on the stored entry index; -1 where the entry has no row, as for m_file being -1.
int LasSetup::rowOfEntry(int entry) const
{
    for (int row = 0; row < m_files->count(); ++row)
        if (m_files->item(row)->data(Qt::UserRole).toInt() == entry)
            return row;
    return -1;
}

// With `save` false the controls are filled from the chosen file and trace; with `save` true the
// trace's editable values are read back. The depth edits are read-only and never saved.
void LasSetup::exchange(bool save)
{
    const bool fileChosen = m_file >= 0 && static_cast<std::size_t>(m_file) < m_entries.size();
    if (!fileChosen) {
        if (!save) {
            m_start->clear();
            m_stop->clear();
            m_increment->clear();
        }
    } else if (!save) {
        const TraceSetInfo& entry = m_entries[static_cast<std::size_t>(m_file)];
        ShowNumber(m_start, entry.startDepth);
        ShowNumber(m_stop, entry.stopDepth);
        ShowNumber(m_increment, entry.step);
    }
    const bool traceChosen =
        fileChosen && m_trace >= 0 &&
        static_cast<std::size_t>(m_trace) < m_entries[static_cast<std::size_t>(m_file)].curves.size();
    // Without a trace the controls are cleared and both radio groups and the colour set to -1
    // (none), and the function returns before any entry is touched.
    if (!traceChosen) {
        if (!save) {
            for (QLineEdit* edit : {m_shift, m_filter, m_actualMin, m_actualMax, m_suggestedMin, m_suggestedMax})
                edit->clear();
            int none = -1;
            Ddx::Radio(false, m_range, none);
            Ddx::Radio(false, m_field, none);
            Ddx::ComboIndex(false, m_colour, none);
        }
        return;
    }
    TraceSettings& trace = m_entries[static_cast<std::size_t>(m_file)].curves[static_cast<std::size_t>(m_trace)];
    Number(save, m_shift, trace.depthOffset);
    Ddx::Text(save, m_filter, trace.smoothingWindow);
    Ddx::ComboIndex(save, m_colour, trace.colourIndex);
    Ddx::Radio(save, m_field, trace.displayField);
    // ownRange true maps to button 0, false to 1; saving with neither checked (range -1) leaves
    // ownRange unchanged.
    int range = trace.ownRange ? 0 : 1;
    Ddx::Radio(save, m_range, range);
    if (save && range >= 0)
        trace.ownRange = range == 0;
    Number(save, m_suggestedMin, trace.rangeMinimum);
    Number(save, m_suggestedMax, trace.rangeMaximum);
    // The actual range is read-only, so it is only shown, never saved.
    if (!save) {
        ShowNumber(m_actualMin, trace.minimum);
        ShowNumber(m_actualMax, trace.maximum);
    }
}

// Only curves marked `listed` get a row, and each row keeps its curve's index. If curve 0 is
// unlisted and curve 1 listed, row 0 carries 1, so m_trace always indexes curves, not rows.
void LasSetup::fillTraces()
{
    QSignalBlocker block(m_traces);
    m_traces->clear();
    if (m_file < 0)
        return;
    const TraceSetInfo& entry = m_entries[static_cast<std::size_t>(m_file)];
    for (std::size_t i = 0; i < entry.curves.size(); ++i) {
        if (!entry.curves[i].listed)
            continue;
        auto* item = new QListWidgetItem(Text(entry.curves[i].mnemonic));
        item->setData(Qt::UserRole, static_cast<int>(i));
        m_traces->addItem(item);
    }
}

void LasSetup::OnChooseFile()
{
    QListWidgetItem* item = m_files->currentItem();
    // Losing the selection clears the trace list and both indexes; the trace controls are then
    // disabled by updateControls.
    if (!item || !item->isSelected()) {
        QSignalBlocker block(m_traces);
        m_traces->clear();
        m_file = -1;
        m_trace = -1;
    } else {
        const int chosen = item->data(Qt::UserRole).toInt();
        if (chosen != m_file) {
            // The trace being left keeps its edits; a refused value keeps the user where they were.
            if (!UpdateData(true)) {
                QSignalBlocker block(m_files);
                // Where no file was chosen before, the row is -1 and nothing must stay selected.
                const int row = rowOfEntry(m_file);
                m_files->setCurrentRow(row);
                if (row < 0)
                    m_files->clearSelection();
                return;
            }
            // A newly chosen file starts with no trace, so the following load clears the trace
            // controls and shows only the file's depths.
            m_file = chosen;
            m_trace = -1;
            fillTraces();
            UpdateData(false);
        }
    }
    updateControls();
}

void LasSetup::OnChooseTrace()
{
    QListWidgetItem* item = m_traces->currentItem();
    // No selected item gives -1, which clears the trace controls after the save.
    const int chosen = item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
    if (chosen != m_trace) {
        if (!UpdateData(true)) {
            QSignalBlocker block(m_traces);
            // The previous trace's row is found by its curve index, because rows skip unlisted
            // curves.
            for (int row = 0; row < m_traces->count(); ++row)
                if (m_traces->item(row)->data(Qt::UserRole).toInt() == m_trace)
                    m_traces->setCurrentRow(row);
            return;
        }
        m_trace = chosen;
        UpdateData(false);
    }
    updateControls();
}

void LasSetup::OnAddNew()
{
    // The chosen trace is saved first; a refused value stops the addition.
    if (!UpdateData(true))
        return;
    ORBAX_Platform::Settings options(L"Options");
    // The prompt opens in the folder of the last file added, kept under "LasPath" and written only
    // after a successful read.
    const std::wstring folder = options.readString(L"LasPath", std::wstring());
    QString selected;
    QString chosen;
    std::wstring name;
    if (ORBAX_Platform::filePrompts().openFileName(this, Text(get_message_wide(154)),
                                                   ORBAX_Platform::qt_from_name(folder),
                                                   PromptFilter(get_message_wide(171)), selected, chosen) &&
        PromptedFileName(this, chosen, name)) {
        auto file = std::make_unique<LasProperty>(m_traceDefinitions);
        std::wstring errorText;
        int result = 0;
        try {
            // A nonzero result means failure, with errorText saying why. Exceptions are turned
            // into such a result: a LAS exception keeps its own code unless that is 0, and any
            // other becomes 3.
            result = file->read(name, errorText);
        } catch (const ORBAX_Geophysics::LasException& e) {
            result = e.code() != 0 ? e.code() : 3;
            errorText = ConfigText::Widen(e.what());
        } catch (const std::exception& e) {
            result = 3;
            errorText = ConfigText::Widen(e.what());
        }
        if (result != 0) {
            ORBAX_Platform::showMessage(this, errorText, ORBAX_Platform::MessageButtons::Ok,
                                        ORBAX_Platform::MessageIcon::Error);
        } else {
            // The new entry owns the file it was read from and is marked Added, so Cancel or
            // Unload can drop it.
            TraceSetInfo entry(*file);
            entry.state = TraceSetInfo::Added;
            entry.loadedFile = std::move(file);
            m_entries.push_back(std::move(entry));
            const int index = static_cast<int>(m_entries.size()) - 1;
            int row;
            {
                // The row is inserted and selected with signals blocked, then OnChooseFile is
                // called directly, so the current trace is saved before the new file is shown.
                QSignalBlocker block(m_files);
                row = addFileLine(m_entries.back().fileName, index);
                m_files->setCurrentRow(row);
            }
            OnChooseFile();
            options.writeString(L"LasPath", ORBAX_Platform::folder_of_name(name));
        }
    }
    updateControls();
}

void LasSetup::OnUnload()
{
    QListWidgetItem* item = m_files->currentItem();
    if (item && item->isSelected()) {
        const int index = item->data(Qt::UserRole).toInt();
        {
            QSignalBlocker block(m_files);
            delete m_files->takeItem(m_files->row(item));
            m_files->clearSelection();
        }
        if (index >= 0 && static_cast<std::size_t>(index) < m_entries.size()) {
            // An entry that holds its loaded file drops it at once and becomes Discarded; any
            // other is marked ToUnload.
            TraceSetInfo& entry = m_entries[static_cast<std::size_t>(index)];
            if (entry.loadedFile) {
                entry.loadedFile.reset();
                entry.state = TraceSetInfo::Discarded;
            } else {
                entry.state = TraceSetInfo::ToUnload;
            }
        }
        // No file is chosen any more, so the trace step below saves nothing into the unloaded entry.
        m_file = -1;
        {
            QSignalBlocker block(m_traces);
            m_traces->clear();
        }
        // The trace list is empty now, so this clears m_trace to -1 and the trace controls.
        OnChooseTrace();
    }
    updateControls();
}

// Cancel drops every file added in the dialog, marking it Discarded.
void LasSetup::reject()
{
    for (TraceSetInfo& entry : m_entries)
        if (entry.state == TraceSetInfo::Added) {
            entry.loadedFile.reset();
            entry.state = TraceSetInfo::Discarded;
        }
    DdxDialog::reject();
}

void LasSetup::setTraceControlsEnabled(bool enabled)
{
    // m_actual and m_suggested are the range radio buttons, so the range choice is disabled with
    // the other trace settings.
    for (QWidget* control : std::initializer_list<QWidget*>{m_shift, m_actual, m_suggested, m_actualMin, m_actualMax,
                                                            m_suggestedMin, m_suggestedMax, m_colour, m_filter,
                                                            m_fieldButtons[0], m_fieldButtons[1], m_fieldButtons[2]})
        control->setEnabled(enabled);
}

void LasSetup::updateControls()
{
    // File controls need a chosen file; trace settings need a chosen trace as well.
    const bool fileChosen = m_file >= 0;
    for (QWidget* control : std::initializer_list<QWidget*>{m_traces, m_unload, m_start, m_stop, m_increment})
        control->setEnabled(fileChosen);
    setTraceControlsEnabled(fileChosen && m_trace >= 0);
}
