/*
 * Tests of the view's edit modes. Each test selects a mode by setting view->m_editMode, or by
 * pressing with a modifier. It then drives left-button presses, drags and releases through the
 * MouseFixture helpers and checks the borehole units, the undo count and last step name, and the
 * mode left afterwards. Dialogs and message boxes go through the sandbox: inspect callbacks fill
 * in and click the dialog's controls, box answers are queued in advance, and beeps are counted.
 * Every test starts from the fixture's left hole with bases at 5, 10 and 15 m and its right hole
 * with bases at 4 and 12 m.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QLineEdit>
#include <QPushButton>

#include "app/QuorApp.h"
#include "dialogs/Setrock.h"
#include "tests/docview/DocviewTestSupport.h"
#include "tests/docview/mouse/MouseTestSupport.h"
#include "widgets/controls/HatchComboBox.h"

using namespace MouseModes;
using MouseTest::MouseFixture;

namespace {

class EditModes : public MouseFixture {
protected:
    // A snapshot of a pane's borehole, compared before and after to show that a cancel, a beep or
    // an undo left everything as it was.
    std::vector<std::wstring> Picture(int pane) { return DocviewTest::picture(Hole(pane)); }
};

} // namespace

TEST_F(EditModes, SetBaseDepthAsksForTheDepthAtTheRelease)
{
    view->m_editMode = SetBaseDepth;
    QString shown;
    // The callback runs while the dialog is open. It reads what the depth field offered, types a
    // new depth and clicks "id1"; the expectations after the release show the typed depth applied.
    sandbox.dialogs.inspect = [&](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("id1176");
        ASSERT_NE(edit, nullptr);
        shown = edit->text();
        EXPECT_EQ(dialog.windowTitle(), "Set Depth");
        edit->setText("7.126");
        dialog.findChild<QPushButton*>("id1")->click();
    };
    // Depth 7 lies in unit 1 (5–10 m), so the press alone selects that unit.
    Press(At(0, 7));
    EXPECT_EQ(view->m_selectedUnit, 1);
    EXPECT_TRUE(sandbox.dialogs.shown.empty()) << "nothing before the release";
    Release(At(0, 7));
    // Unit 1's base of 10 is shown as "10.00".
    EXPECT_EQ(shown, "10.00") << "the unit's base with DisplayPrecision decimals";
    // 7.126 is snapped to the 0.01 m grid, giving 7.13; unit 2 keeps its base of 15, so only the
    // one boundary moved.
    EXPECT_NEAR(Hole(0)[1].bottom, 7.13, 1e-9) << "snapped to 1/Tolerance";
    EXPECT_DOUBLE_EQ(Hole(0)[2].bottom, 15);
    EXPECT_EQ(Mode(), SetBaseDepth);
    EXPECT_EQ(LastStep(), L"Edit Unit Depth");

    // A press off any unit clears the selection and asks nothing.
    sandbox.dialogs.shown.clear();
    // Depth 30 is well below the last base at 15 m, so no unit is hit.
    Click(At(0, 30));
    EXPECT_EQ(view->m_selectedUnit, -1);
    EXPECT_TRUE(sandbox.dialogs.shown.empty());

    // A base shared with units of no thickness: they all move, and Undo takes them back in one go.
    ViewTest::FillBorehole(Hole(0), L"Zero", {{5, {{L"Coal", 100}}}, {5, {{L"Shale", 100}}}, {10, {{L"Coal", 100}}}});
    // The undo count checked below then counts the depth edit alone.
    document->dropPaneEntries(0);
    sandbox.dialogs.inspect = [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("id1176")->setText("3.5");
        dialog.findChild<QPushButton*>("id1")->click();
    };
    // Depth 2 is in unit 0; setting its base to 3.5 carries the zero-thickness unit 1 along, and
    // the two changes make one undo step.
    Click(At(0, 2));
    EXPECT_EQ(Bases(0), (std::vector<double>{3.5, 3.5, 10}));
    EXPECT_EQ(document->GetUndoCount(), 1u);
    document->Undo();
    EXPECT_EQ(Bases(0), (std::vector<double>{5, 5, 10}));
}

TEST_F(EditModes, SetRockEditsTheUnitsRockTypesAfterOk)
{
    // An application holding the fixture's tables is attached so the rock dialog has rock types to
    // list.
    CQuorApp app;
    app.m_tables = tables;
    view->SetApplication(&app);
    view->m_editMode = SetRock;
    sandbox.dialogs.inspect = [&](QDialog& dialog) {
        auto* rock = dynamic_cast<Setrock*>(&dialog);
        ASSERT_NE(rock, nullptr);
        CHatchComboBox* list = rock->rockTypeList(0);
        // The unit is stored as "Coal" but the list shows "COAL", so the match ignores case.
        EXPECT_EQ(list->currentText(), "COAL") << "the unit's own rock type, in any case";
        const int shale = list->findText("SHALE");
        ASSERT_GE(shale, 0);
        list->setCurrentIndex(shale);
        // In Qt, setCurrentIndex does not emit activated; the signal is emitted here so the dialog
        // reacts as it would to a user's choice.
        emit list->activated(shale);
        dialog.findChild<QPushButton*>("id1")->click();
    };
    Click(At(0, 7));
    EXPECT_EQ(Hole(0)[1].elements.at(0).rockType.str(), L"SHALE");
    EXPECT_EQ(LastStep(), L"Edit Rocktypes");
    EXPECT_EQ(Mode(), SetRock);

    // Cancel changes nothing.
    sandbox.dialogs.inspect = nullptr;
    // With no callback and a Rejected result, the sandbox closes the next dialog as cancelled.
    sandbox.dialogs.result = QDialog::Rejected;
    const auto before = Picture(0);
    Click(At(0, 12));
    EXPECT_EQ(Picture(0), before);
}

TEST_F(EditModes, DeleteAsksFirstAndFollowsInsertMode)
{
    view->m_editMode = Delete;
    // The first box is answered No, so the click at 7 must leave all three units.
    sandbox.boxes.answers = {ORBAX_Platform::MessageResult::No};
    Click(At(0, 7));
    ASSERT_EQ(sandbox.boxes.shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes.shown[0].text, L"Do you want to delete this unit?");
    EXPECT_EQ(sandbox.boxes.shown[0].buttons, ORBAX_Platform::MessageButtons::YesNo);
    EXPECT_EQ(Hole(0).unitCount(), 3);

    sandbox.boxes.answers = {ORBAX_Platform::MessageResult::Yes};
    Click(At(0, 7));
    // Unit 1 (5–10) is removed and unit 2 grows up to 5 while keeping its base of 15.
    EXPECT_EQ(Bases(0), (std::vector<double>{5, 15})) << "insert mode off: the unit below takes its place";
    EXPECT_TRUE(view->m_selection.empty());
    // The pane pressed stays active: the file commands act on it without asking which.
    EXPECT_EQ(view->ChooseBorehole(), 0);
    EXPECT_TRUE(sandbox.dialogs.shown.empty());
    EXPECT_EQ(Mode(), Delete);
    // Undo restores 5, 10, 15 before the run with insert mode on.
    document->Undo();

    view->m_settings.insertMode = true;
    sandbox.boxes.answers = {ORBAX_Platform::MessageResult::Yes};
    Click(At(0, 7));
    // With insert mode on, the 5 m removed closes up: unit 2's base goes from 15 to 10.
    EXPECT_EQ(Bases(0), (std::vector<double>{5, 10})) << "insert mode on: the units below move up";
}

TEST_F(EditModes, InsertMakesAUnitOfTheMinimumThicknessAndSizesItByTheDrag)
{
    view->m_editMode = Insert;
    const auto before = Picture(0);
    const QPoint press = At(0, 6.5);
    // The depth is taken before the press, while the units are still as the fixture made them.
    const double depth = SnappedDepthAt(0, press);
    Press(press);
    EXPECT_EQ(Mode(), InsertDrag);
    // Unit 1 is split at the press: a copy above ending at the press depth, the new unit 0.01 m
    // thick, and the rest still ending at 10. One unit becomes three, so 3 + 2 = 5.
    ASSERT_EQ(Hole(0).unitCount(), 5);
    EXPECT_NEAR(Hole(0)[1].bottom, depth, 1e-9) << "the copy of the unit above the press";
    EXPECT_NEAR(Hole(0)[2].bottom, depth + 0.01, 1e-9) << "the new unit, the minimum thick";
    // The new unit's base is the one that follows the drag.
    EXPECT_EQ(view->m_dragUnit, 2);

    const QPoint to = At(0, 8.4);
    DragTo(to);
    Release(to);
    EXPECT_EQ(Mode(), Insert);
    EXPECT_NEAR(Hole(0)[2].bottom, SnappedDepthAt(0, to), 1e-9);
    EXPECT_DOUBLE_EQ(Hole(0)[3].bottom, 10) << "the unit pressed in keeps its base";
    EXPECT_EQ(Hole(0)[2].elements.at(0).rockType.str(), L"") << "the new unit is blank";
    EXPECT_EQ(LastStep(), L"Insert Unit");
    EXPECT_EQ(document->GetUndoCount(), 1u) << "both boundaries in one step";
    document->Undo();
    EXPECT_EQ(Picture(0), before);

    // Below the last unit: two units appended.
    ASSERT_GT(ColumnBottomDepth(0), 17);
    // Unit 3 fills from 15 down to the press and unit 4 takes the minimum below it.
    Click(At(0, 16.5));
    ASSERT_EQ(Hole(0).unitCount(), 5);
    EXPECT_NEAR(Hole(0)[3].bottom, SnappedDepthAt(0, At(0, 16.5)), 1e-9);
    EXPECT_NEAR(Hole(0)[4].thickness, 0.01, 1e-9);
    document->Undo();

    // On a boundary: too close to keep the minimum, a beep and nothing else.
    view->m_settings.minimumThickness = 0.1;
    Click(At(0, 10));
    EXPECT_EQ(sandbox.beeps.count, 1);
    view->m_settings.minimumThickness = 0.01;
    EXPECT_EQ(Picture(0), before);
    EXPECT_EQ(document->GetUndoCount(), 0u);
    // Off the columns: a beep.
    Click(QPoint(2, 2));
    EXPECT_EQ(sandbox.beeps.count, 2);

    // Shift (insert mode off): the units below move with the inserted unit's base.
    Press(press, Qt::ShiftModifier);
    EXPECT_EQ(Mode(), InsertDragShift);
    DragTo(At(0, 8.4), Qt::ShiftModifier);
    Release(At(0, 8.4), Qt::ShiftModifier);
    const double grown = Hole(0)[2].bottom - depth;
    EXPECT_NEAR(Hole(0)[3].bottom, 10 + grown, 1e-9);
    EXPECT_NEAR(Hole(0)[4].bottom, 15 + grown, 1e-9);
}

TEST_F(EditModes, CreateBoundariesSplitsOrAppendsAtThePress)
{
    view->m_editMode = CreateBoundaries;
    const QPoint inside = At(0, 12.3);
    Click(inside);
    // A click inside unit 2 (10–15) splits it in two, giving four units.
    ASSERT_EQ(Hole(0).unitCount(), 4);
    EXPECT_NEAR(Hole(0)[2].bottom, SnappedDepthAt(0, inside), 1e-9);
    EXPECT_DOUBLE_EQ(Hole(0)[3].bottom, 15);
    EXPECT_EQ(Hole(0)[2].elements.at(0).rockType.str(), L"Shale") << "both halves keep the unit's rock";
    // recovered stays NaN on both halves, not a split of some length.
    EXPECT_TRUE(std::isnan(Hole(0)[2].recovered) && std::isnan(Hole(0)[3].recovered))
        << "a unit without a recovered length splits into two without one";
    EXPECT_EQ(LastStep(), L"Create Boundary");
    EXPECT_EQ(Mode(), CreateBoundaries);
    // The click's step is already closed on release; no drag step is left open.
    EXPECT_FALSE(document->HasDragStep());

    ASSERT_GT(ColumnBottomDepth(0), 17);
    Click(At(0, 16.5));
    ASSERT_EQ(Hole(0).unitCount(), 5);
    EXPECT_NEAR(Hole(0)[4].bottom, SnappedDepthAt(0, At(0, 16.5)), 1e-9);
    // One undo step per click.
    EXPECT_EQ(document->GetUndoCount(), 2u);

    // Just below the last base, by no more than the minimum: a beep.
    view->m_settings.minimumThickness = 0.5;
    Click(Below(At(0, Hole(0)[4].bottom), 2));
    EXPECT_EQ(sandbox.beeps.count, 1);
    EXPECT_EQ(Hole(0).unitCount(), 5);
}

// On a screen scaled above 100 % Qt gives the widget the pointer's position rounded to whole logical
// pixels and the window's exact: a boundary lands where the pointer is, not at the nearest pixel.
TEST_F(EditModes, DepthsComeFromThePointersExactPlace)
{
    // The local position is rounded to whole pixels while the window and global positions keep the
    // fraction, as Qt gives them on a scaled screen.
    auto send = [this](QEvent::Type type, const QPointF& point, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(point.toPoint()), view->mapTo(view->window(), point), view->mapToGlobal(point),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    };
    // Half a logical pixel is 0.013 m at 1:100, more than a step of 1/Tolerance.
    const QPointF press = QPointF(At(0, 7)) + QPointF(0, 0.5);
    // Guards that rounding would really snap to a different depth; otherwise the test could not
    // tell the two positions apart.
    ASSERT_NE(SnappedDepthAt(0, press), SnappedDepthAt(0, press.toPoint()));
    view->m_editMode = CreateBoundaries;
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, press, Qt::NoButton);
    EXPECT_NEAR(Hole(0)[1].bottom, SnappedDepthAt(0, press), 1e-9);
}

TEST_F(EditModes, AnAltPressMakesABoundaryAndItsDragASecondOne)
{
    // Released within the double-click rectangle: the one boundary.
    const QPoint press = At(0, 12);
    // Alt splits at once on the press, without any edit mode set: unit 2 is cut at the pointer and
    // the mode waits in SplitWait.
    Press(press, Qt::AltModifier);
    EXPECT_EQ(Mode(), SplitWait);
    EXPECT_EQ(view->m_activePane, 0);
    ASSERT_EQ(Hole(0).unitCount(), 4);
    const double first = SnappedDepthAt(0, press);
    EXPECT_NEAR(Hole(0)[2].bottom, first, 1e-9);
    // A 3-pixel move stays inside the double-click rectangle, so no second boundary appears.
    DragTo(press + QPoint(3, 3), Qt::AltModifier);
    EXPECT_EQ(Hole(0).unitCount(), 4);
    Release(press + QPoint(3, 3), Qt::AltModifier);
    EXPECT_EQ(Mode(), Normal);
    EXPECT_EQ(LastStep(), L"Insert Unit");
    document->Undo();
    EXPECT_EQ(Bases(0), (std::vector<double>{5, 10, 15}));

    // Dragged beyond it: a second boundary follows the pointer, held above the next base.
    Press(press, Qt::AltModifier);
    DragTo(At(0, 13), Qt::AltModifier);
    // Leaving the rectangle switches to SplitDrag and adds a second boundary, giving five units.
    EXPECT_EQ(Mode(), SplitDrag);
    ASSERT_EQ(Hole(0).unitCount(), 5);
    DragTo(At(0, 20), Qt::AltModifier);
    Release(At(0, 20), Qt::AltModifier);
    EXPECT_NEAR(Hole(0)[2].bottom, first, 1e-9);
    // The drag to 20 goes past the next base at 15, so the second boundary is held 0.01 m above
    // it, at 14.99.
    EXPECT_NEAR(Hole(0)[3].bottom, 14.99, 1e-9);
    EXPECT_DOUBLE_EQ(Hole(0)[4].bottom, 15);
    EXPECT_EQ(document->GetUndoCount(), 1u);
    document->Undo();

    // Insert mode on: the second boundary pushes the units below.
    view->m_settings.insertMode = true;
    Press(press, Qt::AltModifier);
    // With insert mode on, the Alt press enters the Shift variants, and the drag to 20 pushes the
    // base at 15 below 19.
    EXPECT_EQ(Mode(), SplitWaitShift);
    DragTo(At(0, 20), Qt::AltModifier);
    EXPECT_EQ(Mode(), SplitDragShift);
    Release(At(0, 20), Qt::AltModifier);
    ASSERT_EQ(Hole(0).unitCount(), 5);
    EXPECT_GT(Hole(0)[4].bottom, 15 + 4) << "the rest moved down";
}

TEST_F(EditModes, MergeJoinsTheUnitWithTheOneAbove)
{
    view->m_editMode = Merge;
    Click(At(0, 7));
    // Clicking unit 1 joins it with unit 0, leaving bases 10 and 15.
    EXPECT_EQ(Bases(0), (std::vector<double>{10, 15}));
    EXPECT_EQ(view->m_selectedUnit, 0) << "the merged unit is selected";
    // The merged unit carries the clicked unit's Coal, not unit 0's Sandstone.
    EXPECT_EQ(Hole(0)[0].elements.at(0).rockType.str(), L"Coal");
    // The first unit has none above: nothing changes.
    const auto before = Picture(0);
    Click(At(0, 2));
    EXPECT_EQ(Picture(0), before);
    EXPECT_EQ(Mode(), Merge);
}

TEST_F(EditModes, PickAndDragShowsHandlesThatDragThePickedBoundary)
{
    view->m_editMode = PickAndDrag;
    // Only a press on a boundary picks; inside a unit the mode stays.
    Click(At(0, 7));
    EXPECT_EQ(Mode(), PickAndDrag) << "inside a unit: nothing picked";
    Click(At(0, 10));
    EXPECT_EQ(Mode(), Picked);
    // The base at 10 belongs to unit 1.
    EXPECT_EQ(view->m_dragUnit, 1);

    // The right handle: 1 to 3 mm right of the column, on the base.
    auto handleOf = [&](double base) {
        const QRectF& column = view->Layout().leftColumn;
        // The handle's page point is 2 mm right of the left column, at the base's depth converted
        // from metres with the scale.
        const QPointF handle(column.right() + 2, column.top() + (base - view->GetPaneTopDepth(0)) / view->GetScale());
        return view->PageToDevice(handle).toPoint();
    };
    const QPoint onHandle = handleOf(10);
    Press(onHandle);
    EXPECT_EQ(Mode(), PickedDrag);
    // The offset between the pointer and the boundary, taken at the press, is needed to predict
    // the snapped depth.
    const double offset = view->m_dragOffset;
    const QPoint to = Below(onHandle, 14);
    DragTo(to);
    Release(to);
    EXPECT_EQ(Mode(), Picked);
    EXPECT_NEAR(Hole(0)[1].bottom, SnappedDepthAt(0, to, offset), 1e-9);
    EXPECT_EQ(LastStep(), L"Edit Unit Thickness");

    // Ctrl on a handle moves nothing; a press elsewhere drops the pick.
    const double base = Hole(0)[1].bottom;
    const QPoint moved = handleOf(base);
    // A Ctrl press on the handle stays in Picked and starts no drag, so the base keeps its value.
    Press(moved, Qt::ControlModifier);
    EXPECT_EQ(Mode(), Picked);
    DragTo(Below(moved, 10), Qt::ControlModifier);
    Release(Below(moved, 10), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Hole(0)[1].bottom, base);
    Click(At(0, 2));
    EXPECT_EQ(Mode(), PickAndDrag);
}

TEST_F(EditModes, CorrelateOpensTheCorrelateOrSampleNumberDialogOnTheUnit)
{
    // The application's configuration, with a correlation site, serves the unit commands.
    CQuorApp app;
    app.m_tables = tables;
    view->SetApplication(&app);
    // The loop leaves the last site's id as current; it only needs some site to be set.
    for (const auto& [id, site] : app.m_tables.correlations)
        app.m_tables.currentCorrelationSiteId = id;
    int selectedThen = -1, modeThen = -1;
    // Records the selection and mode at the moment the dialog opens.
    sandbox.dialogs.inspect = [&](QDialog&) {
        selectedThen = view->m_selectedUnit;
        modeThen = view->m_editMode;
    };

    view->m_editMode = Correlate;
    Click(At(0, 30));
    EXPECT_EQ(sandbox.beeps.count, 1) << "no unit there";
    EXPECT_TRUE(sandbox.dialogs.shown.empty());
    Press(At(0, 12));
    EXPECT_EQ(Mode(), CorrelatePick);
    EXPECT_TRUE(sandbox.dialogs.shown.empty()) << "nothing before the release";
    Release(At(0, 12));
    // "dlg156" opens only on the release, with unit 2 (10–15) selected.
    EXPECT_EQ(sandbox.dialogs.shown, std::vector<QString>{"dlg156"});
    EXPECT_EQ(selectedThen, 2);
    EXPECT_EQ(modeThen, Correlate) << "the mode returns before the dialog opens";
    EXPECT_EQ(Mode(), Correlate);

    // With sample numbers shown, the same click opens "dlg159" instead, here on unit 1.
    view->m_settings.showSampleNumbers = true;
    Click(At(0, 7));
    EXPECT_EQ(sandbox.dialogs.shown, (std::vector<QString>{"dlg156", "dlg159"}));
    EXPECT_EQ(selectedThen, 1);
}

TEST_F(EditModes, ALeftPressAnywhereInAPaneMakesItTheActiveOneInEveryMode)
{
    // Beside the column (where its labels go), on a unit and on a boundary, at depths where units exist,
    // with the other pane active; then beside the column of a new empty borehole. The release keeps it.
    auto pressIn = [this](int pane, MouseModes::Mode mode, const QPoint& point) {
        // Makes the other pane active first, so each press has to switch panes.
        view->Select(-1, -1, 1 - pane, -1);
        view->m_editMode = mode;
        Click(point);
        EXPECT_EQ(view->m_activePane, pane) << "mode " << mode << " at " << point.x() << "," << point.y();
        view->m_editMode = Normal;
    };
    for (MouseModes::Mode mode :
         {Normal, CreateBoundaries, PickAndDrag, SetRock, Merge, Insert, SetBaseDepth, Correlate, Delete}) {
        for (int pane : {0, 1})
            for (const QPoint& point : {At(pane, 3, 1.6), At(pane, 3), At(pane, 4)})
                pressIn(pane, mode, point);
        // Replaces the right hole with an empty borehole and lays the view out again, for a press
        // beside a column that has no units.
        document->GetBorehole(1) = ORBAX_Logging::Borehole(schema);
        view->OnSize();
        pressIn(1, mode, At(1, 3, 1.6));
        // Refills the right hole so the next mode starts from the fixture's units again.
        ViewTest::FillBorehole(Hole(1), L"Right hole", {{4, {{L"Shale", 100}}}, {12, {{L"Coal", 100}}}});
    }
}
