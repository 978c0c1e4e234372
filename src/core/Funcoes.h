#pragma once
// Formas de texto do tribunal e da suíte: FormataCampo e suas rotinas de apoio,
// Arredonda e VersaoExe.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tceal {

// Valor no texto do tribunal. Tipos "D" (data), "V" (valor), "S" (texto sem
// acentos, cortado na largura) e "I" (só dígitos, completado com zeros à
// esquerda até a largura). Data ou número ilegível: ErroConversao.
QString FormataCampo(const QString& tipo, const QString& valor, int largura);

// Troca acentos e caracteres especiais (bytes Windows-1252) e relê o resultado
// como UTF-8, como a suíte faz: um byte alto que sobra vira U+FFFD, gravado "?".
QString RemoveAcentos(const QByteArray& textoWin1252);

// Só os dígitos de "0" a "9", na ordem.
QString SoNumeros(const QString& texto);

// x com n casas, arredondando a última casa para longe do zero (18 dígitos
// significativos, como o texto de ponto fixo da suíte).
double Arredonda(double x, int n);

// Versão do programa: quatro números separados por ".".
QString VersaoExe();

// Formas de texto da suíte.
QString DataSuite(const QDate& data);       // "dd/mm/yyyy"; vazio para data inválida
QDate LeDataSuite(const QString& texto);    // "d/m/yyyy" (hora opcional); vazio = inválida
double LeNumeroSuite(const QString& texto); // vírgula decimal; ErroConversao
// Decimal exato em décimos de milésimo ("1234,5" -> 12345000); falso se ilegível.
// Mais de quatro casas arredondam metade para o par.
bool LeDecimalSuite(const QString& texto, qint64& dezMilesimos);
// "#,##0.00" brasileiro (1.234.567,89) de um valor em décimos de milésimo.
QString FormataMoedaBR(qint64 dezMilesimos);

} // namespace tceal
