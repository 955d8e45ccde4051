#include "widgets/text/TextFit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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

// How well a form reads, the better the larger: each part as near its first and last few characters
// as it can be, one ellipsis rather than two, its ends kept alike.
std::tuple<int, int, int, int> FormRank(const Form& form)
{
    int least = std::min(form.head, form.tail);
    if (form.window > 0)
        least = std::min(least, form.window);
    return {std::min(least, ShortenedNameKeeps), form.window > 0 ? -1 : 0, std::min(form.head, form.tail),
            -std::abs(form.head - form.tail)};
}

bool IsWordBreak(QChar c) { return !c.isLetterOrNumber(); }

} // namespace

DistinctNames::DistinctNames(std::vector<QString> names) : m_names(std::move(names))
{
    std::sort(m_names.begin(), m_names.end());
    m_names.erase(std::unique(m_names.begin(), m_names.end()), m_names.end());
}

bool DistinctNames::ReadsAs(const QString& shown, const QString& name)
{
    // Asked of every other name for every form tried: the parts are looked at where they stand, no
    // copy made.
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
    const int n = static_cast<int>(name.size());
    // Where the name first and last differs from each other name: the parts a form may have to keep.
    std::vector<int> differs;
    for (const QString& other : m_names) {
        if (other == name)
            continue;
        const int shorter = static_cast<int>(std::min(name.size(), other.size()));
        int prefix = 0, suffix = 0;
        while (prefix < shorter && name[prefix] == other[prefix])
            ++prefix;
        while (suffix < shorter - prefix && name[n - 1 - suffix] == other[other.size() - 1 - suffix])
            ++suffix;
        for (int at : {prefix, n - 1 - suffix})
            if (at >= 0 && at < n && std::find(differs.begin(), differs.end(), at) == differs.end())
                differs.push_back(at);
    }
    auto distinct = [&](const QString& shown) {
        return std::none_of(m_names.begin(), m_names.end(),
                            [&](const QString& other) { return other != name && ReadsAs(shown, other); });
    };
    constexpr int hidden = 2; // an ellipsis stands for two characters at least, or it saves nothing
    for (int kept = n - hidden; kept >= 2 * ShortenedNameKeeps; --kept) {
        std::vector<Form> candidates;
        for (int head = 1; head < kept; ++head)
            candidates.push_back({head, 0, 0, kept - head});
        for (int at : differs) {
            const int wordStart = [&] {
                int s = at;
                while (s > 0 && !IsWordBreak(name[s - 1]))
                    --s;
                return s;
            }();
            for (int window = 1; window + 2 <= kept; ++window) {
                const int head = (kept - window + 1) / 2;
                const int tail = kept - window - head;
                for (int start : {wordStart, at - (window - 1) / 2})
                    if (start <= at && at < start + window && start - head >= hidden &&
                        n - tail - (start + window) >= hidden)
                        candidates.push_back({head, start, window, tail});
            }
        }
        const Form* best = nullptr;
        QString bestText;
        for (const Form& form : candidates) {
            if (best && FormRank(form) <= FormRank(*best))
                continue;
            const QString text = FormText(name, form);
            if (distinct(text)) {
                best = &form;
                bestText = text;
            }
        }
        if (best)
            forms.push_back(bestText);
    }
    return forms;
}

FittedText ShortenedApart(const QPaintDevice* device, const QFont& font, const QString& name, double room,
                          const DistinctNames& names)
{
    for (const QString& form : names.Forms(name)) {
        const double width = TextWidth(device, font, form);
        if (width <= room)
            return {form, font, width};
    }
    return {QString(), font, 0};
}

double LeastNameWidth(const QPaintDevice* device, const QFont& font, const QString& name, const DistinctNames& names)
{
    double least = TextWidth(device, font, name);
    for (const QString& form : names.Forms(name))
        least = std::min(least, TextWidth(device, font, form));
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
