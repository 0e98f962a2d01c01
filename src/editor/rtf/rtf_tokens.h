#pragma once

// The tokens of RTF bytes: braces, control words with their parameters, control symbols, hexadecimal
// escapes, text and the raw data of "\binN". Damaged input never stops it: a number too long is cut, a
// "\bin" longer than the file takes what is there, and the end of the bytes ends the tokens. Numbers are
// bounded as RTF bounds them: those of indices, levels, sizes and counts ("\ls", "\ilvl", "\fs") to a
// signed 16-bit value, the others ("\listid", lengths) to a signed 32-bit one.

#include <QByteArray>

namespace rtf {

enum class TokenKind { Open, Close, Word, Symbol, Hex, Text, Binary, End };

struct Token {
    TokenKind kind = TokenKind::End;
    qsizetype begin = 0; ///< first byte of the token
    qsizetype end = 0;   ///< after the token, its delimiting space and its binary data
    QByteArrayView word; ///< a control word, or the one character of a control symbol
    int parameter = 0;   ///< of a control word; the byte of a hexadecimal escape
    bool hasParameter = false;
    QByteArrayView data; ///< the bytes of text, or of "\bin"
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView bytes) : m_bytes(bytes) {}

    Token next();
    qsizetype position() const { return m_position; }
    QByteArrayView bytes() const { return m_bytes; }
    /// A "\bin" promised more bytes than the file holds.
    bool binaryCut() const { return m_binaryCut; }

private:
    Token control(qsizetype begin);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_binaryCut = false;
};

} // namespace rtf
