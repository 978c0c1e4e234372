#pragma once
// Conversão entre texto Unicode e a página de código Windows-1252, em que a suíte
// guarda seus textos e em que os arquivos SICAP são gravados.

#include <QByteArray>
#include <QString>

namespace tceal {

// Caractere sem forma na página vira "?".
QByteArray paraWin1252(QStringView texto);

// Os cinco bytes sem caractere definido (0x81, 0x8D, 0x8F, 0x90, 0x9D) viram os
// caracteres de controle de mesmo código, como faz o Windows, para que a volta
// devolva os mesmos bytes.
QString deWin1252(QByteArrayView bytes);

// Um único caractere; -1 quando não tem forma na página.
int byteWin1252(char16_t c);

} // namespace tceal
