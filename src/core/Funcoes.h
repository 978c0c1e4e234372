#pragma once
// Formas de texto do tribunal e da suíte: FormataCampo e suas rotinas de apoio,
// Arredonda e VersaoExe. Nada aqui depende do idioma da máquina.

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <limits>
#include <optional>

namespace tceal {

// Valor no texto do tribunal. Tipo comparado em maiúsculas:
//  "D" data dd/mm/yyyy ("" dá "00/00/0000"; a largura não conta);
//  "V" valor com "." decimal, 1 casa quando a largura é 1, senão 2 ("" dá "0.00");
//  "S" texto cortado na largura, em Windows-1252 e passado por RemoveAcentos;
//  "I" só os dígitos, completados com zeros à esquerda até a largura (nunca corta).
// Outro tipo devolve texto vazio. Data ou número ilegível: ErroConversao.
QString FormataCampo(const QString& tipo, const QString& valor, int largura);

// Troca acentos e caracteres especiais (bytes Windows-1252) pela tabela da suíte e
// relê o resultado como UTF-8, como a suíte faz: um byte >= 0x80 que não forma
// sequência válida vira U+FFFD (paraWin1252 o grava "?"); uma sequência válida que
// sobrar (C3 A9, por exemplo) vira um só caractere.
QString RemoveAcentos(QByteArrayView textoWin1252);
// O mesmo partindo de texto Unicode, convertido antes para Windows-1252.
QString RemoveAcentos(QStringView texto);

// O texto numa linha: tabulações e quebras (CR, LF) viram brancos, para uma
// coluna de saída separada por tabulação.
QString UmaLinha(QString texto);

// Só os dígitos de "0" a "9", na ordem.
QString SoNumeros(const QString& texto);

// x com n casas (0 a 18): 18 dígitos significativos, última casa arredondada com a
// metade para longe do zero.
double Arredonda(double x, int n);

// Versão do programa: quatro números separados por ".".
QString VersaoExe();

// "dd/mm/yyyy"; vazio para data inválida.
QString DataSuite(const QDate& data);
// Inteiro como o StrToInt da suíte lê: sinal opcional e só algarismos decimais,
// sem brancos, entre -maximo-1 e maximo (32 bits, salvo outro limite). Fora
// disso, nada; quem chama decide entre ValorInvalido e outro tratamento.
std::optional<qint64> LeInteiroSuite(QStringView texto,
                                     qint64 maximo = std::numeric_limits<qint32>::max());
// Data curta da suíte: dia e mês com 1 ou 2 dígitos, ano com 4, brancos em volta
// e hora depois de um branco aceitos. Vazio dá data inválida; o resto lança
// ErroConversao "'<texto>' is not a valid date".
QDate LeDataSuite(const QString& texto);
// Número com vírgula decimal: sinal, dígitos, vírgula, expoente (1,5E-6) opcionais,
// sem separador de milhar, brancos em volta aceitos. Ilegível lança ErroConversao
// "'<texto>' is not a valid floating point value".
double LeNumeroSuite(const QString& texto);
// Mesmo texto lido exatamente em décimos de milésimo ("1234,5" -> 12345000). Mais
// de quatro casas arredondam metade para o par, como a moeda de quatro casas da
// suíte. Vazio, ilegível ou fora de 64 bits: false e dezMilesimos = 0.
bool LeDecimalSuite(QStringView texto, qint64& dezMilesimos);
// "#,##0.00" brasileiro (1.234.567,89) de um valor em décimos de milésimo; centavo
// arredondado com a metade para longe do zero; zero sem sinal.
QString FormataMoedaBR(qint64 dezMilesimos);

} // namespace tceal
