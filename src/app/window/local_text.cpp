/*
 * Turns 8-bit lin lines into Qt text for display, and converts paths between QString and the local
 * file-name encoding. Each line is decoded on its own: pure ASCII as it is, otherwise as UTF-8
 * when that decodes without error, and as Latin-1 when not, so any bytes give some text.
 */
#include "app/window/local_text.h"

#include <QFile>
#include <QStringDecoder>

namespace boardlark {

namespace {

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

QString DecodeEightBitLine(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), size);
    // A byte order mark inside the text is a character like any other here.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(bytes.data(), size));
    // One bad UTF-8 sequence sends the whole line to Latin-1: "caf\xE9" shows as "café", not with
    // a replacement character.
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes.data(), size);
}

QString MemoTextOf(const std::vector<std::string>& lines) {
    QString text;
    qsizetype length = 0;
    // Reserves the byte count plus one for each separator.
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
