/*
 * Moves file names and shown text between wide strings and QString through the program's own wide
 * and byte conversions instead of Qt's UTF-8 decoding. A name that goes out as a prompt's start, a
 * field or a URL and comes back through name_from_qt or name_from_url is the same name.
 */
#include "platform/services/QtNames.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QUrl>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ORBAX_Platform {

QString display_text(const std::wstring& text) { return QString::fromStdWString(shown_name(text)); }

// For example, a 45-letter run with no seam gets one break after its 40th character. A path
// "/home/…/sample_0001.dat" gets one after the first seam reached once its run is 20 long.
QString wrappable_text(const QString& text)
{
    constexpr int seamAfter = 20; // a seam this far into a run takes a break
    constexpr int longest = 40;   // no run goes longer without one
    const QChar breakable(0x200B);
    QString out;
    // Leaves room for about one break per 20 characters, the most that seams can add.
    out.reserve(text.size() + text.size() / seamAfter);
    int run = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        out += c;
        if (c.isSpace() || c == breakable) {
            run = 0;
            continue;
        }
        if (c.isHighSurrogate())
            continue; // the pair counts once, at its second half
        ++run;
        const bool seam =
            c == u'_' || c == u'.' || c == u':' || c == u';' || c == u',' || c == u'-' || c == u'/' || c == u'\\';
        // No break goes at the end of the text or just before a space, where the line may break
        // anyway.
        const bool last = k + 1 == text.size() || text[k + 1].isSpace();
        if (!last && (run >= longest || (seam && run >= seamAfter))) {
            out += breakable;
            run = 0;
        }
    }
    return out;
}

// QString keeps a lone surrogate, so a carried byte goes in as it is.
QString qt_from_name(const std::wstring& name) { return QString::fromStdWString(name); }

// A valid surrogate pair becomes one wide character. A lone surrogate, which is how a carried byte
// crosses into Qt, stays as its own code unit.
bool name_from_qt(const QString& text, std::wstring& name)
{
    name.clear();
    name.reserve(static_cast<std::size_t>(text.size()));
    bool replaced = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (QChar::isHighSurrogate(c) && k + 1 < text.size() && QChar::isLowSurrogate(text[k + 1].unicode())) {
            name += static_cast<wchar_t>(QChar::surrogateToUcs4(c, text[k + 1].unicode()));
            ++k;
            continue;
        }
        if (c == 0xFFFD)
            replaced = true;
        name += static_cast<wchar_t>(c);
    }
    std::filesystem::path path;
    if (!path_from_wide(name, path))
        return false;
    struct stat status {};
    return !replaced || ::lstat(path.c_str(), &status) == 0;
}

std::wstring name_from_url(const QUrl& url)
{
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host(QUrl::FullyEncoded);
    if (!host.isEmpty())
        bytes.prepend(QStringLiteral("//%1").arg(host).toUtf8());
    return wide_from_name(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QUrl url_from_name(const std::wstring& name)
{
    std::string bytes;
    // An empty name, or one that has no bytes, has no URL.
    if (!name_from_wide(name, bytes) || bytes.empty())
        return QUrl();
    // A path's own delimiters stay as they are, as QUrl::fromLocalFile leaves them.
    const QByteArray path = QByteArray::fromStdString(bytes).toPercentEncoding("/!$&'()*+,;=:@");
    return QUrl::fromEncoded(QByteArrayLiteral("file://") + path, QUrl::StrictMode);
}

} // namespace ORBAX_Platform
