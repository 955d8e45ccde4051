#include "widgets/text/TextFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringView>

QFont ScaledFont(const QFont& font, double factor)
{
    QFont scaled(font);
    if (factor == 1.0)
        return scaled;
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    return scaled;
}

double SmallestFactor(const QFont& font, double smallestPoints)
{
    if (!(smallestPoints > 0) || !(font.pointSizeF() > 0))
        return SmallestTextFactor;
    return std::min(SmallestTextFactor, smallestPoints / font.pointSizeF());
}

double TextWidth(const QPaintDevice* device, const QFont& font, const QString& text)
{
    if (text.isEmpty() || !device)
        return 0;
    return QFontMetricsF(font, device).horizontalAdvance(text) * 25.4 / device->logicalDpiX();
}

bool FittingFont(const QFont& font, double room, const std::function<double(const QFont&)>& needed, QFont& fitting,
                 double smallest, double largest)
{
    largest = std::max(smallest, std::min(1.0, largest));
    fitting = ScaledFont(font, largest);
    double measured = needed(fitting);
    if (measured <= room)
        return true;
    if (!(room > 0))
        return false;
    double factor = std::max(smallest, largest * room / measured);
    for (int attempt = 0; attempt < 4; ++attempt) {
        fitting = ScaledFont(font, factor);
        measured = needed(fitting);
        if (measured <= room)
            return true;
        if (factor <= smallest)
            break;
        factor = std::max(smallest, factor * 0.99 * room / measured);
    }
    fitting = ScaledFont(font, smallest);
    return false;
}

FittedText ShortenedText(const QPaintDevice* device, const QFont& font, const QString& text, double room)
{
    if (!(room > 0) || text.isEmpty() || !device)
        return {QString(), font, 0};
    const QFontMetricsF metrics(font, device);
    for (Qt::TextElideMode mode : {Qt::ElideMiddle, Qt::ElideRight}) {
        const QString shown = metrics.elidedText(text, mode, room * device->logicalDpiX() / 25.4);
        const double width = TextWidth(device, font, shown);
        if (!shown.isEmpty() && shown != QStringLiteral("\u2026") && width <= room)
            return {shown, font, width};
    }
    return {QString(), font, 0};
}

namespace {

const QChar Ellipsis(0x2026);
constexpr int hidden = 2; // an ellipsis stands for two characters at least, or it saves nothing

// A shortened form: the name's characters [0, head), [at, at + window) and [size - tail, size), an
// ellipsis for each run left out.
struct Form {
    int head = 0, at = 0, window = 0, tail = 0;
};

QString FormText(const QString& name, const Form& form)
{
    QString text = name.left(form.head) + Ellipsis;
    if (form.window > 0)
        text += name.mid(form.at, form.window) + Ellipsis;
    return text + name.right(form.tail);
}

// The forms of `kept` characters in the order a form is chosen in: the best read first, each part as
// near its first and last few characters (`ShortenedNameKeeps`) as it can be, then one ellipsis rather
// than two, then the shorter of its ends the longer, then its ends alike. A step is either the two forms
// without a window whose shorter end keeps `size` characters (the one with the shorter start first), or
// those with a window of `size` characters, its ends alike or its start one longer; forms of one step
// read equally well, and the first found is taken.
struct FormStep {
    bool window;
    int size;
};
std::vector<FormStep> FormSteps(int kept)
{
    std::vector<FormStep> steps;
    for (int least = ShortenedNameKeeps; least >= 1; --least) {
        for (int end = kept / 2; end >= 1; --end)
            if (std::min(end, ShortenedNameKeeps) == least)
                steps.push_back({false, end});
        // The ends of a window's form are alike or one apart: the longer the shorter end, the better, and
        // alike before one apart.
        for (int end = (kept - 1) / 2; end >= 1; --end)
            for (int window : {kept - 2 * end, kept - 2 * end - 1})
                if (window >= 1 && std::min({end, window, ShortenedNameKeeps}) == least)
                    steps.push_back({true, window});
    }
    return steps;
}

bool IsWordBreak(QChar c) { return !c.isLetterOrNumber(); }

int SharedStart(QStringView a, QStringView b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype k = 0;
    while (k < shorter && a[k] == b[k])
        ++k;
    return static_cast<int>(k);
}

int SharedEnd(QStringView a, QStringView b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype k = 0;
    while (k < shorter && a[a.size() - 1 - k] == b[b.size() - 1 - k])
        ++k;
    return static_cast<int>(k);
}

// The order of names read backwards.
bool EndsBefore(QStringView a, QStringView b)
{
    const int shared = SharedEnd(a, b);
    if (shared == std::min(a.size(), b.size()))
        return a.size() < b.size();
    return a[a.size() - 1 - shared] < b[b.size() - 1 - shared];
}

quint64 Gram(QStringView text, qsizetype at)
{
    return quint64(text[at].unicode()) << 48 | quint64(text[at + 1].unicode()) << 32 |
           quint64(text[at + 2].unicode()) << 16 | quint64(text[at + 3].unicode());
}
constexpr int GramSize = 4;

// Where a name stands in an order of the names, with how many characters (first or last) each name
// shares with it, and for each count which places in the order hold the names sharing that many.
struct Standing {
    int place = 0;
    bool listed = false; // the name is one of the names, at `place`
    std::vector<int> from, to;

    // `order[r]` is the name at place r (none: the names' own order); `adjacent[r]` how many characters
    // it shares with the one before; `direct(j)` counts them for the name and name j.
    template <class Direct>
    void Measure(const std::vector<int>* order, const std::vector<int>& adjacent, int most, Direct direct,
                 std::vector<int>& shared)
    {
        const int count = static_cast<int>(adjacent.size());
        auto nameAt = [&](int r) { return order ? (*order)[static_cast<std::size_t>(r)] : r; };
        auto at = [&](int r) { return shared[static_cast<std::size_t>(nameAt(r))]; };
        // Between two places of a sorted order, names share the least any neighbours between them share.
        int least = 0;
        for (int r = place - 1; r >= 0; --r) {
            least = r == place - 1 ? (listed ? adjacent[static_cast<std::size_t>(place)] : direct(nameAt(r)))
                                   : std::min(least, adjacent[static_cast<std::size_t>(r + 1)]);
            shared[static_cast<std::size_t>(nameAt(r))] = least;
        }
        const int first = listed ? place + 1 : place;
        for (int r = first; r < count; ++r) {
            least = r == first ? (listed ? adjacent[static_cast<std::size_t>(first)] : direct(nameAt(r)))
                               : std::min(least, adjacent[static_cast<std::size_t>(r)]);
            shared[static_cast<std::size_t>(nameAt(r))] = least;
        }
        from.assign(static_cast<std::size_t>(most) + 1, 0);
        to.assign(static_cast<std::size_t>(most) + 1, count);
        for (int k = 1, r = 0; k <= most; ++k) {
            while (r < place && at(r) < k)
                ++r;
            from[static_cast<std::size_t>(k)] = r;
        }
        for (int k = 1, r = count; k <= most; ++k) {
            while (r > first && at(r - 1) < k)
                --r;
            to[static_cast<std::size_t>(k)] = r;
        }
    }
};

} // namespace

// The names in their order with how many first characters each shares with the one before; in the order
// of their ends with how many last characters each shares with the one before; and where the runs of four
// characters stand, made when first needed.
class DistinctNames::Index {
public:
    explicit Index(const std::vector<QString>& names)
    {
        const int count = static_cast<int>(names.size());
        m_startShared.assign(names.size(), 0);
        for (int j = 1; j < count; ++j)
            m_startShared[static_cast<std::size_t>(j)] =
                SharedStart(names[static_cast<std::size_t>(j - 1)], names[static_cast<std::size_t>(j)]);
        m_byEnd.resize(names.size());
        for (int j = 0; j < count; ++j)
            m_byEnd[static_cast<std::size_t>(j)] = j;
        std::sort(m_byEnd.begin(), m_byEnd.end(), [&](int a, int b) {
            return EndsBefore(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)]);
        });
        m_endRank.resize(names.size());
        m_endShared.assign(names.size(), 0);
        for (int r = 0; r < count; ++r) {
            m_endRank[static_cast<std::size_t>(m_byEnd[static_cast<std::size_t>(r)])] = r;
            if (r > 0)
                m_endShared[static_cast<std::size_t>(r)] =
                    SharedEnd(names[static_cast<std::size_t>(m_byEnd[static_cast<std::size_t>(r - 1)])],
                              names[static_cast<std::size_t>(m_byEnd[static_cast<std::size_t>(r)])]);
        }
    }

    std::vector<QString> Forms(const std::vector<QString>& names, const QString& name);

private:
    using Entry = std::pair<quint64, int>; // a run of four characters and a name holding it
    // Entries that name (once or more) every name holding `window` with `after` characters or more after
    // it: those of its rarest run of four or, for a shorter window, of the runs it begins. None (two
    // nulls) where a shorter window may stand too near the end for that.
    std::pair<const Entry*, const Entry*> Holding(const std::vector<QString>& names, QStringView window, int after)
    {
        if (!m_gramsMade) {
            m_gramsMade = true;
            for (std::size_t j = 0; j < names.size(); ++j)
                for (qsizetype at = 0; at + GramSize <= names[j].size(); ++at)
                    m_grams.emplace_back(Gram(names[j], at), static_cast<int>(j));
            std::sort(m_grams.begin(), m_grams.end());
            m_grams.erase(std::unique(m_grams.begin(), m_grams.end()), m_grams.end());
        }
        auto between = [&](quint64 low, quint64 high) {
            const auto first = std::lower_bound(m_grams.begin(), m_grams.end(), Entry(low, -1));
            const auto last = std::upper_bound(first, m_grams.end(), Entry(high, std::numeric_limits<int>::max()));
            return std::pair<const Entry*, const Entry*>(m_grams.data() + (first - m_grams.begin()),
                                                         m_grams.data() + (last - m_grams.begin()));
        };
        if (window.size() >= GramSize) {
            std::pair<const Entry*, const Entry*> rarest{nullptr, nullptr};
            for (qsizetype at = 0; at + GramSize <= window.size(); ++at) {
                const quint64 gram = Gram(window, at);
                const auto range = between(gram, gram);
                if (!rarest.first || range.second - range.first < rarest.second - rarest.first)
                    rarest = range;
            }
            return rarest;
        }
        if (window.size() + after < GramSize)
            return {nullptr, nullptr};
        quint64 low = 0;
        for (qsizetype k = 0; k < window.size(); ++k)
            low |= quint64(window[k].unicode()) << (16 * (GramSize - 1 - k));
        return between(low, low | ((quint64(1) << (16 * (GramSize - window.size()))) - 1));
    }

    std::vector<int> m_startShared, m_byEnd, m_endRank, m_endShared;
    std::vector<Entry> m_grams;
    bool m_gramsMade = false;
    std::map<int, std::vector<FormStep>> m_steps;
};

std::vector<QString> DistinctNames::Index::Forms(const std::vector<QString>& names, const QString& name)
{
    const int n = static_cast<int>(name.size());
    const int count = static_cast<int>(names.size());
    auto other = [&](int j) -> const QString& { return names[static_cast<std::size_t>(j)]; };

    // How many first and last characters each name shares with this one, from where it stands among them.
    Standing byStart, byEnd;
    byStart.place = static_cast<int>(std::lower_bound(names.begin(), names.end(), name) - names.begin());
    byStart.listed = byStart.place < count && other(byStart.place) == name;
    const int self = byStart.listed ? byStart.place : -1;
    if (byStart.listed) {
        byEnd.place = m_endRank[static_cast<std::size_t>(self)];
        byEnd.listed = true;
    } else {
        byEnd.place =
            static_cast<int>(std::lower_bound(m_byEnd.begin(), m_byEnd.end(), name,
                                              [&](int j, const QString& text) { return EndsBefore(other(j), text); }) -
                             m_byEnd.begin());
    }
    std::vector<int> start(names.size()), end(names.size());
    byStart.Measure(
        nullptr, m_startShared, n, [&](int j) { return SharedStart(name, other(j)); }, start);
    byEnd.Measure(
        &m_byEnd, m_endShared, n, [&](int j) { return SharedEnd(name, other(j)); }, end);

    // Where the name first and last differs from each other name (in the names' order): the parts a form
    // may have to keep.
    std::vector<int> seen(static_cast<std::size_t>(n), std::numeric_limits<int>::max());
    for (int j = 0; j < count; ++j) {
        if (j == self)
            continue;
        const int shorter = std::min(n, static_cast<int>(other(j).size()));
        const int prefix = start[static_cast<std::size_t>(j)];
        const int suffix = std::min(end[static_cast<std::size_t>(j)], shorter - prefix);
        for (int slot : {0, 1}) {
            const int at = slot == 0 ? prefix : n - 1 - suffix;
            if (at >= 0 && at < n)
                seen[static_cast<std::size_t>(at)] = std::min(seen[static_cast<std::size_t>(at)], 2 * j + slot);
        }
    }
    std::vector<int> differs;
    for (int at = 0; at < n; ++at)
        if (seen[static_cast<std::size_t>(at)] != std::numeric_limits<int>::max())
            differs.push_back(at);
    std::sort(differs.begin(), differs.end(),
              [&](int a, int b) { return seen[static_cast<std::size_t>(a)] < seen[static_cast<std::size_t>(b)]; });
    std::vector<int> wordStarts;
    for (int at : differs) {
        int s = at;
        while (s > 0 && !IsWordBreak(name[s - 1]))
            --s;
        wordStarts.push_back(s);
    }

    // A form without a window, of `head` first and `tail` last characters, reads as every name that shares
    // them and is longer than the two: it is told apart when `tail` is more than `reach[head]`.
    std::vector<int> reach(static_cast<std::size_t>(n) + 2, -1), overlapping(static_cast<std::size_t>(n) + 2, -1);
    for (int j = 0; j < count; ++j) {
        const int head = start[static_cast<std::size_t>(j)];
        if (j == self || head < 1)
            continue;
        const int tail = end[static_cast<std::size_t>(j)];
        const int size = static_cast<int>(other(j).size());
        // A form of no more than `longest` first characters leaves the other room for all of its shared
        // end; one of more, for what its length leaves.
        const int longest = size - 1 - tail;
        if (longest >= head) {
            reach[static_cast<std::size_t>(head)] = std::max(reach[static_cast<std::size_t>(head)], tail);
            continue;
        }
        if (longest >= 1)
            reach[static_cast<std::size_t>(longest)] = std::max(reach[static_cast<std::size_t>(longest)], tail);
        for (int h = std::max(1, longest + 1); h <= head; ++h)
            overlapping[static_cast<std::size_t>(h)] = std::max(overlapping[static_cast<std::size_t>(h)], size - 1 - h);
    }
    // A name that reads as a form reads as one with fewer first characters too.
    for (int h = n; h >= 1; --h)
        reach[static_cast<std::size_t>(h)] =
            std::max({reach[static_cast<std::size_t>(h)], reach[static_cast<std::size_t>(h) + 1],
                      overlapping[static_cast<std::size_t>(h)]});

    // A name with an ellipsis of its own reads its forms' parts otherwise: those are compared whole.
    const bool plain = !name.contains(Ellipsis);
    std::vector<int> recent; // names that read as recent forms: often as the next too
    auto readsWindow = [&](int j, const Form& form) {
        if (j == self || start[static_cast<std::size_t>(j)] < form.head || end[static_cast<std::size_t>(j)] < form.tail)
            return false;
        const QString& text = other(j);
        const qsizetype found = text.indexOf(QStringView(name).mid(form.at, form.window), form.head + 1);
        return found >= 0 && found + form.window <= text.size() - form.tail - 1;
    };
    // Calls `reads` for the names sharing the first `head` and last `tail` characters (or, given a window,
    // holding it before those), from the fewest of those, until one reads.
    auto anyOf = [&](int head, int tail, const QStringView* window, const auto& reads) {
        const std::size_t h = static_cast<std::size_t>(std::min(head, n)),
                          t = static_cast<std::size_t>(std::min(tail, n));
        const int byStarts = byStart.to[h] - byStart.from[h], byEnds = byEnd.to[t] - byEnd.from[t];
        std::pair<const Entry*, const Entry*> holding{nullptr, nullptr};
        if (window)
            holding = Holding(names, *window, tail + 1);
        if (holding.first && holding.second - holding.first < std::min(byStarts, byEnds)) {
            for (auto p = holding.first; p != holding.second; ++p)
                if (reads(p->second))
                    return true;
            return false;
        }
        if (byStarts <= byEnds) {
            for (int r = byStart.from[h]; r < byStart.to[h]; ++r)
                if (reads(r))
                    return true;
            return false;
        }
        for (int r = byEnd.from[t]; r < byEnd.to[t]; ++r)
            if (reads(m_byEnd[static_cast<std::size_t>(r)]))
                return true;
        return false;
    };
    auto distinct = [&](const Form& form) {
        if (!plain) {
            const QString text = FormText(name, form);
            const int head = static_cast<int>(text.indexOf(Ellipsis));
            const int tail = static_cast<int>(text.size() - 1 - text.lastIndexOf(Ellipsis));
            return !anyOf(head, tail, nullptr, [&](int j) { return j != self && ReadsAs(text, other(j)); });
        }
        if (form.window == 0)
            return form.tail > reach[static_cast<std::size_t>(form.head)];
        for (int j : recent)
            if (readsWindow(j, form))
                return false;
        const QStringView window = QStringView(name).mid(form.at, form.window);
        int reader = -1;
        const bool read = anyOf(form.head, form.tail, &window, [&](int j) {
            if (!readsWindow(j, form))
                return false;
            reader = j;
            return true;
        });
        if (read) {
            recent.insert(recent.begin(), reader);
            if (recent.size() > 4)
                recent.pop_back();
        }
        return !read;
    };

    std::vector<QString> forms;
    for (int kept = n - hidden; kept >= 2 * ShortenedNameKeeps; --kept) {
        auto steps = m_steps.find(kept);
        if (steps == m_steps.end())
            steps = m_steps.emplace(kept, FormSteps(kept)).first;
        std::optional<Form> chosen;
        for (const FormStep& step : steps->second) {
            if (!step.window) {
                const int heads[] = {step.size, kept - step.size};
                for (int head : heads)
                    if ((head == heads[0] || heads[1] != heads[0]) && distinct({head, 0, 0, kept - head})) {
                        chosen = Form{head, 0, 0, kept - head};
                        break;
                    }
            } else {
                const int window = step.size;
                const int head = (kept - window + 1) / 2;
                const int tail = kept - window - head;
                // At each place where the name differs, in the order met: from the start of its word, then
                // around it.
                for (std::size_t d = 0; d < differs.size() && !chosen; ++d) {
                    const int at = differs[d];
                    for (int from : {wordStarts[d], at - (window - 1) / 2})
                        if (from <= at && at < from + window && from - head >= hidden &&
                            n - tail - (from + window) >= hidden && distinct({head, from, window, tail})) {
                            chosen = Form{head, from, window, tail};
                            break;
                        }
                }
            }
            if (chosen)
                break;
        }
        if (chosen)
            forms.push_back(FormText(name, *chosen));
    }
    return forms;
}

DistinctNames::DistinctNames(std::vector<QString> names) : m_names(std::move(names))
{
    std::sort(m_names.begin(), m_names.end());
    m_names.erase(std::unique(m_names.begin(), m_names.end()), m_names.end());
}

bool DistinctNames::ReadsAs(const QString& shown, const QString& name)
{
    // Asked for many forms and names: the parts are looked at where they stand, no copy made.
    const qsizetype first = shown.indexOf(Ellipsis);
    if (first < 0)
        return shown == name;
    const qsizetype last = shown.lastIndexOf(Ellipsis);
    const QStringView view(shown);
    const QStringView head = view.left(first);
    const QStringView tail = view.mid(last + 1);
    // The first part starts the name, the last ends it, the others stand in order between them, and
    // each ellipsis stands for one character or more.
    if (!name.startsWith(head) || !name.endsWith(tail))
        return false;
    qsizetype from = head.size() + 1;
    const qsizetype end = name.size() - tail.size();
    for (qsizetype start = first + 1; start <= last;) {
        const qsizetype next = shown.indexOf(Ellipsis, start);
        const QStringView part = view.mid(start, next - start);
        const qsizetype found = name.indexOf(part, from);
        if (found < 0 || found + part.size() > end - 1)
            return false;
        from = found + part.size() + 1;
        start = next + 1;
    }
    return from <= end;
}

const std::vector<QString>& DistinctNames::Forms(const QString& name) const
{
    auto found = m_forms.find(name);
    if (found != m_forms.end())
        return found->second;
    std::vector<QString>& forms = m_forms[name];
    if (name.size() - hidden < 2 * ShortenedNameKeeps)
        return forms;
    if (!m_index)
        m_index = std::make_shared<Index>(m_names);
    forms = m_index->Forms(m_names, name);
    return forms;
}

const std::vector<double>& DistinctNames::FormWidths(const QPaintDevice* device, const QFont& font,
                                                     const QString& name) const
{
    const int kind = device ? device->devType() : -1;
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    auto measured = std::find_if(m_widths.begin(), m_widths.end(), [&](const MeasuredNames& m) {
        return m.kind == kind && m.dpiX == dpiX && m.dpiY == dpiY && m.font == font;
    });
    if (measured == m_widths.end())
        measured = m_widths.insert(m_widths.end(), {font, kind, dpiX, dpiY, {}});
    auto found = measured->widths.find(name);
    if (found == measured->widths.end()) {
        std::vector<double> widths;
        for (const QString& form : Forms(name))
            widths.push_back(TextWidth(device, font, form));
        found = measured->widths.emplace(name, std::move(widths)).first;
    }
    return found->second;
}

FittedText ShortenedApart(const QPaintDevice* device, const QFont& font, const QString& name, double room,
                          const DistinctNames& names)
{
    const std::vector<QString>& forms = names.Forms(name);
    const std::vector<double>& widths = names.FormWidths(device, font, name);
    for (std::size_t k = 0; k < forms.size(); ++k)
        if (widths[k] <= room)
            return {forms[k], font, widths[k]};
    return {QString(), font, 0};
}

double LeastNameWidth(const QPaintDevice* device, const QFont& font, const QString& name, const DistinctNames& names)
{
    double least = TextWidth(device, font, name);
    for (double width : names.FormWidths(device, font, name))
        least = std::min(least, width);
    return least;
}

FittedText FitText(const QPaintDevice* device, const QFont& font, const QString& text, double room, bool mayShorten,
                   double smallestPoints, double largestFactor, const DistinctNames* names)
{
    FittedText fitted{text, font, 0};
    if (FittingFont(
            font, room, [&](const QFont& f) { return TextWidth(device, f, text); }, fitted.font,
            SmallestFactor(font, smallestPoints), largestFactor)) {
        fitted.width = TextWidth(device, fitted.font, text);
        return fitted;
    }
    if (mayShorten)
        return names ? ShortenedApart(device, fitted.font, text, room, *names)
                     : ShortenedText(device, fitted.font, text, room);
    return {QString(), fitted.font, 0};
}

FittedText FitTextAtSize(const QPaintDevice* device, const QFont& font, const QString& text, double room,
                         bool mayShorten, const DistinctNames* names)
{
    const double width = TextWidth(device, font, text);
    if (width <= room)
        return {text, font, width};
    if (!mayShorten)
        return {QString(), font, 0};
    return names ? ShortenedApart(device, font, text, room, *names) : ShortenedText(device, font, text, room);
}
