#pragma once
// Configuração da instalação: a pasta do programa, o Qova.ini da suíte (seção
// "QOVA") e os caminhos montados por BuscaCaminho a partir dele.

#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace tceal {

// Separador dos caminhos desta máquina; as formas do Windows usam "\".
#ifdef Q_OS_WIN
inline constexpr QChar SeparadorLocal = u'\\';
#else
inline constexpr QChar SeparadorLocal = u'/';
#endif

// Chaves da seção "QOVA", já com os padrões aplicados.
struct ConfiguracaoQova {
    QString Ano;
    QString Servidor;
    QString ServidorTABDEF;            // padrão: Servidor
    QString SO_Servidor;               // padrão: "WINDOWS"
    QString Caminho_Base_Dados;        // como o servidor vê (ou esta máquina, se local)
    QString Diretorio_Servidor;        // a mesma pasta vista por esta estação
    QString Caminho_Base_Dados_TABDEF; // padrão: RaizSuite(Caminho_Base_Dados)
    QString DLL;

    // Interpreta o conteúdo (bytes Windows-1252) de um Qova.ini.
    static ConfiguracaoQova deConteudo(QByteArrayView bytes);
};

// Pasta do programa, terminada em "/": a definida por DefinePastaPrograma, senão a
// da variável TCEAL_INSTALACAO, senão a do executável.
QString PastaPrograma();
// Vence a variável de ambiente; texto vazio volta ao comportamento normal.
void DefinePastaPrograma(const QString& pasta);

// Caminho do Qova.ini na pasta (nome sem distinção de caixa); vazio quando não há.
QString ArquivoQovaIni(const QString& pasta);
// Lê o Qova.ini da pasta; arquivo ausente ou ilegível dá todos os padrões.
ConfiguracaoQova LeConfiguracaoQova(const QString& pasta);
// Lê o Qova.ini da pasta do programa, sempre de novo.
ConfiguracaoQova LeConfiguracaoQova();

// Raiz da suíte: o caminho até o primeiro "QOVA_8" (qualquer caixa), que sai em
// maiúsculas; sem ele, o próprio caminho.
QString RaizSuite(const QString& caminho);

// Caminho de um código ("B", "D", "TD", ...). Pode criar uma pasta (Erro quando não
// consegue); códigos que usam o ano como número dão ErroConversao.
QString BuscaCaminho(const QString& codigo, const ConfiguracaoQova& cfg,
                     QChar separador = SeparadorLocal);
QString BuscaCaminho(const QString& codigo);

// Banco do exercício: BuscaCaminho("B") + "QOVA" + Ano + ".FDB".
QString CaminhoBanco(const ConfiguracaoQova& cfg, QChar separador = SeparadorLocal);
QString CaminhoBanco();

// Biblioteca cliente do Firebird: DLL quando não é branca (sem aparar), senão o padrão.
// Carregada como escrita: um nome pela busca do sistema, um caminho por esse caminho.
QString BibliotecaCliente(const ConfiguracaoQova& cfg, const QString& padrao);
QString BibliotecaCliente(const QString& padrao);

} // namespace tceal
