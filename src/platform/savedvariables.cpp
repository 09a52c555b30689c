/*
 * Keeps named, typed values in memory and converts them to and from a line-based text file. Names
 * are folded to lower case on the way in and on lookup, so case never distinguishes two variables.
 * Writing builds the complete text first and hands it over in one call. Reading checks size, first
 * line, encoding and closing line as well as each variable, and throws at the first mismatch, so a
 * caller gets the whole set or an exception. The two directions must change together: what one
 * emits, the other has to accept.
 */
#include "savedvariables.h"

#include "atomicfile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cmath>

// File form, UTF-8 with CR LF line ends:
//   VARDELIO-MEM 1
//   <name> TAB <type letter> TAB <value>      one line per variable
//   END
// Types: C text (backslash escapes for \ TAB CR LF), N number (shortest text
// that reads back to the same double), D date (yyyy-MM-dd, empty for no date),
// L logical (T or F). The closing line tells a complete file from a cut one.

namespace platform {
namespace {

const QByteArray kMagic = "VARDELIO-MEM 1";
const QByteArray kEnd = "END";
const QByteArray kLineEnd = "\r\n";
// Checked before the contents are loaded, so a huge file picked by mistake does not fill memory. A
// file of exactly 16,777,216 bytes still passes.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The backslash is escaped too, so that a real tab, written as \t, stays distinct from a backslash
// followed by the letter t, written as \\t.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // Steps onto the letter after the backslash. A backslash that ends the text has no letter
        // and makes the whole value invalid.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Names are written without escapes, so a tab or line end inside one would break the three-field
// line.
bool isValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    return true;
}

QString typeAndValue(const SavedVariables::Value& value)
{
    struct Visitor {
        QString operator()(const QString& text) const { return QLatin1String("C\t") + escaped(text); }
        QString operator()(double number) const
        {
            return QLatin1String("N\t") + QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        QString operator()(const QDate& date) const
        {
            return QLatin1String("D\t") + (date.isValid() ? date.toString(Qt::ISODate) : QString());
        }
        QString operator()(bool logical) const { return QLatin1String(logical ? "L\tT" : "L\tF"); }
    };
    return std::visit(Visitor{}, value);
}

// Returns nothing both for an unknown type letter and for a malformed value; read() looks at the
// letter again to choose the message.
std::optional<SavedVariables::Value> parsedValue(QStringView type, QStringView text)
{
    if (type == u"C") {
        if (auto value = unescaped(text))
            return SavedVariables::Value(*value);
        return std::nullopt;
    }
    if (type == u"N") {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return SavedVariables::Value(number);
    }
    if (type == u"D") {
        if (text.isEmpty())
            return SavedVariables::Value(QDate());
        // Exactly yyyy-MM-dd: fromString alone would also take a trailing time.
        if (text.size() != 10)
            return std::nullopt;
        const QDate date = QDate::fromString(text.toString(), Qt::ISODate);
        // Catches text of the right length that names no real day, such as 2023-02-30.
        if (!date.isValid())
            return std::nullopt;
        return SavedVariables::Value(date);
    }
    if (type == u"L") {
        if (text == u"T")
            return SavedVariables::Value(true);
        if (text == u"F")
            return SavedVariables::Value(false);
        return std::nullopt;
    }
    return std::nullopt;
}

// Both texts go into a single arg() call, so a %1 or %2 inside the path is not taken for a
// placeholder.
[[noreturn]] void unreadable(const QString& path, const QString& reason)
{
    throw SavedVariables::UnreadableFile(
        QStringLiteral("Il file \"%1\" non è leggibile: %2").arg(QDir::toNativeSeparators(path), reason)
            .toStdString());
}

} // namespace

// Both checks come before the map is touched, so a refused call leaves the earlier value in place.
// Setting "Total" after "total" replaces the same entry.
void SavedVariables::set(const QString& name, const Value& value)
{
    if (!isValidName(name))
        throw std::invalid_argument("nome di variabile non valido: \"" + name.toStdString() + "\"");
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number))
        throw std::invalid_argument("valore numerico non finito per \"" + name.toStdString() + "\"");
    values_[name.toLower()] = value;
}

std::optional<SavedVariables::Value> SavedVariables::get(const QString& name) const
{
    const auto it = values_.find(name.toLower());
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

namespace {
// No conversion takes place: asking for a number where text is stored gives nothing, just like a
// missing name.
template <typename T>
std::optional<T> typed(const std::optional<SavedVariables::Value>& value)
{
    if (value)
        if (const T* v = std::get_if<T>(&*value))
            return *v;
    return std::nullopt;
}
} // namespace

std::optional<QString> SavedVariables::text(const QString& name) const { return typed<QString>(get(name)); }
std::optional<double> SavedVariables::number(const QString& name) const { return typed<double>(get(name)); }
std::optional<QDate> SavedVariables::date(const QString& name) const { return typed<QDate>(get(name)); }
std::optional<bool> SavedVariables::logical(const QString& name) const { return typed<bool>(get(name)); }

SavedVariables SavedVariables::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        unreadable(path, QStringLiteral("il file non esiste."));
    if (!file.open(QIODevice::ReadOnly))
        unreadable(path, file.errorString());
    if (file.size() > kMaxFileSize)
        unreadable(path, QStringLiteral("il file è troppo grande per essere un file di variabili."));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        unreadable(path, file.errorString());

    // Tested on the raw bytes before decoding, so a file of another kind is reported as such and
    // not as badly encoded text.
    if (!bytes.startsWith(kMagic + kLineEnd))
        unreadable(path, QStringLiteral("non è un file di variabili di questa versione del programma."));

    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being held back for a next block.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder(bytes);
    if (decoder.hasError())
        unreadable(path, QStringLiteral("il testo non è codificato in UTF-8."));

    // Every line, the last included, ends with CR LF; a bare CR or LF never occurs.
    if (!content.endsWith(QLatin1String(kLineEnd)))
        unreadable(path, QStringLiteral("il file è incompleto."));
    // Dropping the final CR LF first avoids an empty last element: the first line, one variable
    // and END give exactly three. The elements are views into content, which must outlive them.
    QList<QStringView> lines = QStringView(content).chopped(2).split(QStringView(u"\r\n"));

    SavedVariables result;
    bool ended = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const QString where = QStringLiteral("riga %1: ").arg(i + 1);
        if (ended)
            unreadable(path, where + QStringLiteral("testo dopo la riga finale."));
        // A variable called "end" cannot be mistaken for this, because its line also holds two
        // tabs.
        if (line == QLatin1String(kEnd)) {
            ended = true;
            continue;
        }
        // The split has consumed every CR LF pair, so whatever is left here is a lone character.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            unreadable(path, where + QStringLiteral("fine riga non valida."));
        // Tabs in text values are escaped, so a valid line has exactly two. Empty parts are kept,
        // so an empty text still gives three.
        const QList<QStringView> parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 3)
            unreadable(path, where + QStringLiteral("attesi nome, tipo e valore separati da tabulazioni."));
        const QString name = parts[0].toString();
        if (!isValidName(name))
            unreadable(path, where + QStringLiteral("nome di variabile mancante."));
        const auto value = parsedValue(parts[1], parts[2]);
        if (!value) {
            if (parts[1] != u"C" && parts[1] != u"N" && parts[1] != u"D" && parts[1] != u"L")
                unreadable(path, where + QStringLiteral("tipo \"%1\" sconosciuto.").arg(parts[1]));
            unreadable(path, where + QStringLiteral("valore \"%1\" non valido per la variabile \"%2\".")
                                         .arg(parts[2], name));
        }
        // emplace() does not overwrite, and its false result reveals the duplicate. "Total" and
        // "total" collide here.
        if (!result.values_.emplace(name.toLower(), *value).second)
            unreadable(path, where + QStringLiteral("variabile \"%1\" ripetuta.").arg(name));
    }
    // A file cut exactly between two lines still ends with CR LF and passes the earlier test; only
    // the absent END gives it away.
    if (!ended)
        unreadable(path, QStringLiteral("il file è incompleto."));
    return result;
}

void SavedVariables::write(const QString& path) const
{
    QString content = QLatin1String(kMagic) + QLatin1String(kLineEnd);
    for (const auto& [name, value] : values_)
        content += name + QLatin1Char('\t') + typeAndValue(value) + QLatin1String(kLineEnd);
    content += QLatin1String(kEnd) + QLatin1String(kLineEnd);
    writeFileAtomically(path, content.toUtf8());
}

} // namespace platform
