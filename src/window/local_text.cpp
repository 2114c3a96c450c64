#include "window/local_text.h"

#include <QFile>

#include "base/utf8_text.h"

namespace boardlark {

namespace {

// Writes the UTF-16 units of a well-formed sequence of `length` bytes and
// returns where the next unit goes; a byte order mark is a character like any
// other here.
char16_t* PutUtf8Character(char16_t* out, std::string_view bytes, std::size_t at, std::size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(bytes[at]) & kLeadBits[length];
    for (std::size_t offset = 1; offset < length; ++offset)
        code = (code << 6) | (static_cast<unsigned char>(bytes[at + offset]) & 0x3F);
    if (!QChar::requiresSurrogates(code)) {
        *out++ = static_cast<char16_t>(code);
        return out;
    }
    *out++ = QChar::highSurrogate(code);
    *out++ = QChar::lowSurrogate(code);
    return out;
}

}  // namespace

// Every byte outside a well-formed UTF-8 sequence stands for its Latin-1
// character, so a line that mixes both shows each part as written. No
// sequence gives more UTF-16 units than it has bytes, so the text is sized once.
QString DecodeEightBitLine(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = WellFormedUtf8Length(bytes, at);
        if (length == 0) {
            *out++ = byte;
            ++at;
            continue;
        }
        out = PutUtf8Character(out, bytes, at, length);
        at += length;
    }
    text.truncate(out - begin);
    return text;
}

namespace {

// `length` is that of the UTF-8 sequence starting with the byte, 0 for a stray byte.
bool ShowsAsNothing(unsigned char byte, std::size_t length) {
    const bool control = byte < 0x20 || byte == 0x7F;
    const bool strayLatinControl = length == 0 && byte >= 0x80 && byte <= 0x9F;
    return control || strayLatinControl;
}

void AppendEscapedByte(QString& text, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    text += QLatin1String("\\x");
    text += QLatin1Char(kHex[byte >> 4]);
    text += QLatin1Char(kHex[byte & 0xF]);
}

}  // namespace

// The bytes between two escaped ones are decoded as one run; a control byte
// never stands inside a UTF-8 sequence, so no sequence is split.
QString ShownMessageText(std::string_view bytes) {
    QString text;
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = WellFormedUtf8Length(bytes, at);
        if (!ShowsAsNothing(byte, length)) {
            at += length == 0 ? 1 : length;
            continue;
        }
        text += DecodeEightBitLine(bytes.substr(runStart, at - runStart));
        AppendEscapedByte(text, byte);
        runStart = ++at;
    }
    text += DecodeEightBitLine(bytes.substr(runStart));
    return text;
}

QString MemoTextOf(const std::vector<std::string>& lines) {
    QString text;
    qsizetype length = 0;
    for (const std::string& line : lines) length += static_cast<qsizetype>(line.size()) + 1;
    text.reserve(length);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += DecodeEightBitLine(lines[i]);
    }
    return text;
}

std::string ToLocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromLocalPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace boardlark
