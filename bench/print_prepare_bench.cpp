// What a print makes the user wait for, as File > Print and `Quor_Log -p` run it (the print asks, as
// they do, whether to go on without the texts it has no room for, and is answered Yes; "questions"
// counts the asking):
//  - BM_NameForms: the shortened forms of N seam and ply names of 62 characters that differ only in the
//    middle, each name's forms asked for once, as a print measures its labels;
//  - BM_PrintFirstPage: a borehole of N units (0.25 m each, no seams, plies or samples) at 1:1000 on
//    A4, from Print to its first page in the PDF (a page range of one page); BM_PrintNamedFirstPage
//    the same with 400 such names, a seam every 10 units and a ply every 5;
//  - BM_PrintWholePdf: the borehole without names, every page; BM_PrintNamesWholePdf: N such names, a
//    seam and a ply for each of N / 2 units of 1 m at 1:100.
// The complexity fitted ("BigO") tells how a time grows with N. bench/print-speed runs this program
// built from this tree and from an older one in turn and prints the ratio of their times.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "bench/BenchDocument.h"
#include "config/Quor_Log_Config.h"
#include "docview/document/QuorDoc.h"
#include "docview/view/QuorView.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TestSupport.h"
#include "widgets/text/TextFit.h"

namespace {

// Names alike in their first 29 and last 29 characters, told apart by four digits between.
std::vector<QString> LongNames(int count)
{
    std::vector<QString> names;
    for (int i = 0; i < count; ++i)
        names.push_back(QStringLiteral("Northern_Coalfield_Main_Seam_%1_Upper_Split_East_Block_Lease")
                            .arg((i * 7919) % 10000, 4, 10, QLatin1Char('0')));
    return names;
}

void BM_NameForms(benchmark::State& state)
{
    const std::vector<QString> names = LongNames(static_cast<int>(state.range(0)));
    std::size_t forms = 0;
    for (auto _ : state) {
        const DistinctNames distinct(names);
        forms = 0;
        for (const QString& name : names)
            forms += distinct.Forms(name).size();
    }
    state.counters["forms"] = static_cast<double>(forms);
    state.SetComplexityN(state.range(0));
}

struct PrintFixture : BenchDocument {
    QuorTest::TempDir dir;
    ORBAX_Platform::RecordingMessageBoxes boxes;
    ORBAX_Platform::ScopedMessageBoxes scoped{boxes};

    // `units` units of `thickness` metres at `scale` metres a millimetre; with `names`, in runs of `run`
    // units of one seam (and of `run` / 2 of one ply), each of the `names` names of `LongNames` in turn.
    PrintFixture(int units, double thickness, double scale, int names = 0, int run = 1)
    {
        ORBAX_Logging::SchemaPtr schema = tables.schemas.front();
        view->SetScale(scale);
        ORBAX_Logging::Borehole& hole = document->GetBorehole(0);
        hole.name = L"BH-Deep";
        std::vector<std::wstring> named;
        for (const QString& name : LongNames(names))
            named.push_back(name.toStdWString());
        static const wchar_t* rocks[] = {L"COAL", L"SANDSTONE", L"SHALE", L"CLAYSTONE", L"CONGLOMERATE", L"SILTSTONE"};
        for (int i = 0; i < units; ++i) {
            ORBAX_Logging::Interval unit(schema);
            unit.setRockTypes(L"IN GENERAL", {100}, {rocks[(i * 7) % 6]});
            unit.bottom = thickness * (i + 1);
            unit.thickness = thickness;
            if (names > 0) {
                unit.seam = named[static_cast<std::size_t>(i / run * 2 % names)];
                unit.ply = named[static_cast<std::size_t>((i * 2 / run + 1) % names)];
            }
            hole.push_back(unit);
        }
    }

    std::unique_ptr<QPrinter> Printer(int lastPage) const
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString((dir / "bench.pdf").string()));
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                           QPageLayout::Millimeter));
        if (lastPage > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(1, lastPage);
        }
        return printer;
    }

    void Print(benchmark::State& state, int lastPage)
    {
        for (auto _ : state) {
            const auto printer = Printer(lastPage);
            boxes.answers = {ORBAX_Platform::MessageResult::Yes}; // print without the texts left out
            if (!view->PrintLog(*printer)) {
                state.SkipWithError("not printed");
                break;
            }
        }
        state.counters["questions"] = static_cast<double>(boxes.shown.size());
        const auto printer = Printer(0);
        view->OnBeginPrinting(*printer, true);
        state.counters["pages"] = view->PrintPageCount();
        view->OnEndPrinting();
        state.SetComplexityN(state.range(0));
    }
};

void BM_PrintFirstPage(benchmark::State& state)
{
    PrintFixture fixture(static_cast<int>(state.range(0)), 0.25, 1.0);
    fixture.Print(state, 1);
}

void BM_PrintNamedFirstPage(benchmark::State& state)
{
    PrintFixture fixture(static_cast<int>(state.range(0)), 0.25, 1.0, 400, 10);
    fixture.Print(state, 1);
}

void BM_PrintWholePdf(benchmark::State& state)
{
    PrintFixture fixture(static_cast<int>(state.range(0)), 0.25, 1.0);
    fixture.Print(state, 0);
}

void BM_PrintNamesWholePdf(benchmark::State& state)
{
    const int names = static_cast<int>(state.range(0));
    PrintFixture fixture(names / 2, 1.0, 0.1, names, 1);
    fixture.Print(state, 0);
}

} // namespace

BENCHMARK(BM_NameForms)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PrintFirstPage)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(600000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();
BENCHMARK(BM_PrintNamedFirstPage)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintWholePdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintNamesWholePdf)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
