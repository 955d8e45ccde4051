/*
 * Checks DistinctNames, which shortens a name into forms that no other name in its set reads as.
 * The first test compares its Forms against a brute-force oracle, EveryFormCompared. The oracle
 * finds where the name first differs from each other name, reading from either end. Then, for each
 * kept length from n-2 down to 2*ShortenedNameKeeps, it tries every head…tail form and every
 * head…window…tail form whose window covers a differing position, keeping the best-ranked form
 * that no other name ReadsAs. The inputs are fixed edge-case sets, numbered names and seeded
 * random sets. The second test compares FormWidths with TextWidth for every font size and device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "tests/support/PaintSupport.h"
#include "widgets/text/TextFit.h"

namespace {

// The forms as their rule reads, every form of every length compared with every name: what the choice
// that compares a form only with the names that could read as it must give.
std::vector<QString> EveryFormCompared(std::vector<QString> names, const QString& name)
{
    // Sorting and removing duplicates means duplicate names, which the random sets can produce,
    // change nothing.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const int n = static_cast<int>(name.size());
    std::vector<int> differs;
    // For each other name, prefix and suffix count matching characters from the front and from the
    // back, and the suffix stops before it overlaps the prefix. For example, "abXd" against "abYd"
    // gives prefix 2 and suffix 1, so both positions are 2, which is recorded once.
    for (const QString& other : names) {
        const int shorter = static_cast<int>(std::min(name.size(), other.size()));
        int prefix = 0, suffix = 0;
        while (prefix < shorter && name[prefix] == other[prefix])
            ++prefix;
        while (suffix < shorter - prefix && name[n - 1 - suffix] == other[other.size() - 1 - suffix])
            ++suffix;
        // Positions outside the name are skipped. If the name starts the other name, prefix equals
        // n; if it ends a longer name, suffix can reach n and give -1. The name compared with
        // itself adds nothing.
        for (int at : {prefix, n - 1 - suffix})
            if (other != name && at >= 0 && at < n && std::count(differs.begin(), differs.end(), at) == 0)
                differs.push_back(at);
    }
    std::vector<QString> forms;
    // kept counts the name's characters left outside the ellipses; each length gives at most one
    // form, longest first.
    for (int kept = n - 2; kept >= 2 * ShortenedNameKeeps; --kept) {
        // Tuples compare element by element. First comes the shortest piece, capped at
        // ShortenedNameKeeps. Then a form with no window beats one with a window, then the longer
        // shorter end wins, then the more evenly balanced ends.
        std::tuple<int, int, int, int> best;
        QString chosen;
        auto consider = [&](int head, int from, int window, int tail) {
            const QString text = name.left(head) + QChar(0x2026) +
                                 (window ? name.mid(from, window) + QChar(0x2026) : QString()) + name.right(tail);
            // Without a window, n stands in for the window's length, so that term never becomes
            // the least piece.
            const int least = std::min({head, tail, window ? window : n});
            const auto rank = std::make_tuple(std::min(least, ShortenedNameKeeps), window ? -1 : 0,
                                              std::min(head, tail), -std::abs(head - tail));
            // chosen.isEmpty lets the first passing form in, whatever the default-constructed best
            // holds. A form fails if any other name ReadsAs it.
            if ((chosen.isEmpty() || rank > best) && std::none_of(names.begin(), names.end(), [&](const QString& o) {
                    return o != name && DistinctNames::ReadsAs(text, o);
                })) {
                best = rank;
                chosen = text;
            }
        };
        // Plain forms split kept between head and tail, each end keeping at least one character.
        for (int head = 1; head < kept; ++head)
            consider(head, 0, 0, kept - head);
        for (int at : differs) {
            // word walks back to the start of the run of letters and digits holding the differing
            // position, giving a second place where a window may begin.
            int word = at;
            while (word > 0 && name[word - 1].isLetterOrNumber())
                --word;
            for (int window = 1; window + 2 <= kept; ++window) {
                // head takes the larger half of what the window leaves: kept 10 with window 3
                // gives head 4 and tail 3.
                const int head = (kept - window + 1) / 2, tail = kept - window - head;
                // The window must hold the differing position and leave at least two elided
                // characters on each side. For n 20, at 9, window 3: from 8 gives 8-4 = 4 and
                // 20-3-11 = 6, both at least 2.
                for (int from : {word, at - (window - 1) / 2})
                    if (from <= at && at < from + window && from - head >= 2 && n - tail - (from + window) >= 2)
                        consider(head, from, window, tail);
            }
        }
        // A length where no form passes adds nothing, so the list can be shorter than the range of
        // lengths.
        if (!chosen.isEmpty())
            forms.push_back(chosen);
    }
    return forms;
}

} // namespace

TEST(DistinctNames, FormsAreThoseOfEveryFormComparedWithEveryName)
{
    std::vector<std::vector<QString>> sets = {
        {"Main_Seam_Upper_North_Block", "Main_Seam_Lower_North_Block", "Ply_North_Upper_A", "Ply_North_Lower_A"},
        // names that start others, and names alike at both ends but for a character more or less
        {"Northern_Seam", "Northern_Seam_A", "Northern_Seam_AB", "Northern_Seam_ABC_Lower", "Seam_of_the_Block",
         "Seam_of__the_Block", "Seam_of_th_Block", "Seam_oof_the_Block", "abababababab", "ababababababab", "abab_ab"},
        // case and accents; ellipses of the names' own
        {"Main_Seam_Upper", "MAIN_Seam_Upper", "Main_Seam_upper", "Main_S\u00e9am_Upper", "Main_Seam_Upp\u00e9r",
         "Seam\u2026Upper_North", "Seam\u2026Lower_North", "Seam_Upper_North", "\u2026Seam_Upper_North_"}};
    // Forty names differing only in a zero-padded four-digit number: i*37 % 1000 gives 0000, 0037,
    // 0074 and so on.
    std::vector<QString> numbered;
    for (int i = 0; i < 40; ++i)
        numbered.push_back(
            QString("Northern_Coalfield_Seam_%1_Upper_Split_East").arg(i * 37 % 1000, 4, 10, QChar('0')));
    sets.push_back(numbered);
    // Names made from a few alike, each changed in a few places.
    std::mt19937 random(7);
    // The alphabet mixes case, an underscore, an accented letter and an ellipsis. The fixed seed
    // above makes every run build the same sets.
    const QString letters = QStringLiteral("aAb_\u00e9\u2026");
    for (int set = 0; set < 120; ++set) {
        std::vector<QString> names;
        // Each set starts from 8 to 23 'a's and holds 1 to 12 names. Each name gets 0 to 3
        // inserts, removals or replacements.
        const QString base = QString(8 + static_cast<int>(random() % 16), 'a');
        for (int k = static_cast<int>(random() % 12); k >= 0; --k) {
            QString name = base;
            for (int change = static_cast<int>(random() % 4); change > 0; --change) {
                const int at = static_cast<int>(random() % name.size());
                const QChar c = letters[static_cast<int>(random() % letters.size())];
                if (random() % 3 == 0)
                    name.insert(at, c);
                else if (random() % 2 == 0)
                    name.remove(at, 1 + static_cast<int>(random() % 2));
                else
                    name[at] = c;
            }
            names.push_back(name);
        }
        sets.push_back(names);
    }
    for (const std::vector<QString>& names : sets) {
        const DistinctNames distinct(names);
        std::vector<QString> asked = names;
        asked.push_back(names.front() + "_Lower"); // a name of none of them
        for (const QString& name : asked)
            EXPECT_EQ(distinct.Forms(name), EveryFormCompared(names, name)) << name.toStdString();
    }
}

// A print measures its names' forms once for each font and device: another size or resolution is
// measured anew, never answered with the widths of one before.
TEST(DistinctNames, FormWidthsAreThoseOfTheirFontAndDevice)
{
    const QString name = "Northern_Main_Seam_Upper_Block";
    const DistinctNames distinct({name, "Northern_Main_Seam_Lower_Block"});
    const QImage fine = PaintTest::MakeCanvas(1, 1, 24), coarse = PaintTest::MakeCanvas(1, 1, 4);
    QFont font("DejaVu Sans");
    // The order fine, coarse, fine, with both sizes on each, makes every call follow one with a
    // different font size or device.
    for (const QImage* device : {&fine, &coarse, &fine})
        for (double points : {8.0, 5.0}) {
            font.setPointSizeF(points);
            const std::vector<double>& widths = distinct.FormWidths(device, font, name);
            // There is one width per form, in the same order as Forms.
            ASSERT_EQ(widths.size(), distinct.Forms(name).size());
            for (std::size_t k = 0; k < widths.size(); ++k)
                EXPECT_DOUBLE_EQ(widths[k], TextWidth(device, font, distinct.Forms(name)[k])) << points << " " << k;
        }
}
