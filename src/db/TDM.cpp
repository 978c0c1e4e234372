/*
 * Wraps a connection's query results in ConjuntoConsulta, a cursor over rows fully fetched into
 * memory, and builds connection parameters for TDM. The position atual_ indexes either the raw
 * result or, when a predicate is set, the list visiveis_ of matching row numbers. linhaReal
 * translates that position before every column read. abrir closes first, so each new query drops
 * any earlier filter, and a filter set later rebuilds the list at once. TDM reads the
 * configuration on every call and checks the client library; when it is missing, TDM shows the
 * message and asks for shutdown through its callback.
 */
#include "db/TDM.h"

#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Funcoes.h"

#include <cmath>

namespace tceal {

namespace {

// valor returns this by reference when there is no current row, so it needs static storage rather
// than being a temporary.
const fb::Valor kNulo;

// Número de um texto de filtro ("00003", "-2", "1500,5"); false quando não é.
bool lerNumero(const QString& texto, fb::Decimal& d) {
    // Example: "1500,5" becomes "1500.5" with the dot at 4, so the scale is 1 and "15005" gives
    // {15005, 1}; "00003" gives {3, 0}. A second separator or an empty text makes toLongLong fail,
    // and the function returns false.
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    const qsizetype ponto = t.indexOf(u'.');
    QString digitos = t;
    int escala = 0;
    if (ponto >= 0) {
        escala = int(t.size() - ponto - 1);
        digitos.remove(ponto, 1);
    }
    if (escala > 18)
        return false;
    bool ok = false;
    const qint64 v = digitos.toLongLong(&ok);
    if (!ok)
        return false;
    d = {v, escala};
    return true;
}

// Compara dois decimais exatos (escala até 18), sem estourar.
bool decimaisIguais(fb::Decimal a, fb::Decimal b) {
    // Only the operand with more decimals is reduced, and only by dividing out trailing zeros, so
    // nothing is multiplied and nothing overflows; e.g. {15000, 3} drops to {15, 0} and then
    // equals {15, 0}.
    while (a.escala > b.escala && a.inteiro % 10 == 0) {
        a.inteiro /= 10;
        --a.escala;
    }
    while (b.escala > a.escala && b.inteiro % 10 == 0) {
        b.inteiro /= 10;
        --b.escala;
    }
    return a == b;
}

} // namespace

QString mensagemBibliotecaAusente(const QString& biblioteca) {
    return QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não "
                          "foi encontrado (") +
           biblioteca +
           QStringLiteral(") !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o "
                          "atualizador automático e marque a opção ") +
           QStringLiteral("\"Biblioteca para Conexão Nova\"") +
           QStringLiteral(" .\r\rO Sistema será finalizado.");
}

// ---------------------------------------------------------------- ConjuntoConsulta

ConjuntoConsulta::ConjuntoConsulta(QString nome, fb::Conexao* conexao)
    : nome_(std::move(nome)), conexao_(conexao) {}

void ConjuntoConsulta::abrir(const QString& sql, const QVariantList& parametros) {
    // Closing first discards the previous rows, filter and position, so if the connection is
    // missing or the query throws, the set stays closed.
    fechar();
    if (!conexao_)
        throw Erro(nome_ + QStringLiteral(": sem conexão"));
    sql_ = sql;
    resultado_ = conexao_->consultar(sql, parametros);
    // ativo_ must be true before aplicarFiltro, which ignores a closed set; since fechar cleared
    // the predicate, this call only resets to the first row.
    ativo_ = true;
    aplicarFiltro();
}

void ConjuntoConsulta::fechar() {
    resultado_ = fb::Resultado();
    predicado_ = nullptr;
    visiveis_.clear();
    ativo_ = false;
    atual_ = 0;
    fim_ = true;
}

int ConjuntoConsulta::quantidade() const {
    if (!ativo_)
        return 0;
    return predicado_ ? int(visiveis_.size()) : resultado_.linhas();
}

void ConjuntoConsulta::primeiro() {
    atual_ = 0;
    // An empty set starts already at its end, so a loop testing fim() never reads a row.
    fim_ = quantidade() == 0;
}

void ConjuntoConsulta::proximo() {
    // no fim, a linha atual continua a última, como nos conjuntos de dados
    if (atual_ + 1 < quantidade())
        ++atual_;
    else
        fim_ = true;
}

int ConjuntoConsulta::linhaReal() const {
    if (quantidade() == 0)
        return -1;
    return predicado_ ? visiveis_[size_t(atual_)] : atual_;
}

void ConjuntoConsulta::campoInexistente(QStringView nome) const {
    const QString texto = QStringLiteral("Field '%1' not found").arg(nome);
    throw Erro(nome_.isEmpty() ? texto : nome_ + QStringLiteral(": ") + texto);
}

int ConjuntoConsulta::indiceCampo(QStringView nome) const {
    const int i = resultado_.indice(nome);
    if (i < 0)
        campoInexistente(nome);
    return i;
}

bool ConjuntoConsulta::existeCampo(QStringView nome) const {
    return resultado_.indice(nome) >= 0;
}

const fb::Valor& ConjuntoConsulta::valor(QStringView nome) const {
    // The column is resolved before the row, so an unknown name throws even when the set has no
    // rows.
    const int coluna = indiceCampo(nome);
    const int linha = linhaReal();
    return linha < 0 ? kNulo : resultado_.valor(linha, coluna);
}

QString ConjuntoConsulta::campo(QStringView nome) const {
    return fb::textoSuite(valor(nome));
}

qint64 ConjuntoConsulta::inteiro(QStringView nome) const {
    const fb::Valor& v = valor(nome);
    if (v.tipo() == fb::Valor::Tipo::Texto) {
        const QString t = v.texto().trimmed();
        if (t.isEmpty())
            return 0;
        if (const auto i = LeInteiroSuite(t, std::numeric_limits<qint64>::max()))
            return *i;
        throw ValorInvalido(t, u"integer value");
    }
    return v.inteiro();
}

fb::Decimal ConjuntoConsulta::decimal(QStringView nome) const {
    const fb::Valor& v = valor(nome);
    fb::Decimal d;
    // Text is parsed exactly by lerNumero, a floating column is refused rather than rounded, and
    // other types defer to Valor::decimal.
    if (v.tipo() == fb::Valor::Tipo::Texto && !lerNumero(v.texto(), d))
        throw ValorInvalido(v.texto(), u"floating point value");
    if (v.tipo() == fb::Valor::Tipo::Real)
        throw ErroConversao(QStringLiteral("Campo real lido como decimal exato: %1").arg(nome));
    return v.tipo() == fb::Valor::Tipo::Texto ? d : v.decimal();
}

double ConjuntoConsulta::real(QStringView nome) const {
    const fb::Valor& v = valor(nome);
    if (v.tipo() == fb::Valor::Tipo::Texto)
        return QString(v.texto()).replace(u',', u'.').toDouble();
    return v.real();
}

QDate ConjuntoConsulta::data(QStringView nome) const {
    return valor(nome).data();
}

void ConjuntoConsulta::filtrar(Predicado predicado) {
    // A predicate set on a closed set is kept but hides nothing, and the next abrir drops it
    // through fechar.
    predicado_ = std::move(predicado);
    aplicarFiltro();
}

void ConjuntoConsulta::filtrarIgual(const QString& coluna, const QString& valor) {
    fb::Decimal numero;
    // The filter text is parsed once here and captured instead of on every row; this is captured
    // only to report an unknown column, which then throws from inside aplicarFiltro.
    const bool ehNumero = lerNumero(valor, numero);
    filtrar([this, coluna, valor, ehNumero, numero](const fb::Resultado& r, int linha) {
        const int c = r.indice(coluna);
        if (c < 0)
            campoInexistente(coluna);
        const fb::Valor& v = r.valor(linha, c);
        switch (v.tipo()) {
        case fb::Valor::Tipo::Nulo:
            return false;
        case fb::Valor::Tipo::Inteiro:
        case fb::Valor::Tipo::Decimal:
            // Exact comparison: "00003" matches an integer 3, and "1500,5" matches a decimal
            // holding 1500.50.
            if (ehNumero)
                return decimaisIguais(v.decimal(), numero);
            break;
        case fb::Valor::Tipo::Real:
            if (ehNumero)
                return v.real() == double(numero.inteiro) / std::pow(10.0, numero.escala);
            break;
        default:
            break;
        }
        // Text columns and non-numeric filters fall back to the text form, so a text column
        // holding "00003" does not match "3".
        return fb::textoSuite(v) == valor;
    });
}

void ConjuntoConsulta::removerFiltro() {
    predicado_ = nullptr;
    visiveis_.clear();
    primeiro();
}

void ConjuntoConsulta::aplicarFiltro() {
    visiveis_.clear();
    if (predicado_ && ativo_) {
        // Scanning in row order keeps visiveis_ ascending; the cursor then returns to the first
        // visible row.
        const int n = resultado_.linhas();
        for (int i = 0; i < n; ++i)
            if (predicado_(resultado_, i))
                visiveis_.push_back(i);
    }
    primeiro();
}

// ---------------------------------------------------------------- TDM

TDM::TDM(Mensagens& mensagens)
    : CdsGeral(QStringLiteral("CdsGeral"), &Conexao), CdsAux(QStringLiteral("CdsAux"), &Conexao),
      mensagens_(mensagens) {}

fb::Conexao::Parametros TDM::prepararConexao() {
    const ConfiguracaoQova cfg = LeConfiguracaoQova();
    fb::Conexao::Parametros p;
    p.banco = CaminhoBanco(cfg);
    p.biblioteca = BibliotecaCliente(cfg, fb::kBibliotecaPadrao);
    // The parameters are still returned when the library is missing, and encerramentoPedido_
    // records the request even when no callback is set.
    if (!fb::bibliotecaDisponivel(p.biblioteca)) {
        // a abertura que segue falha e é relatada por quem chamou
        mensagens_.mostrar(QStringLiteral("Erro na Base de Dados"), Icone::Erro,
                           mensagemBibliotecaAusente(p.biblioteca));
        encerramentoPedido_ = true;
        if (aoPedirEncerramento)
            aoPedirEncerramento();
    }
    return p;
}

void TDM::conectar() {
    Conexao.abrir(prepararConexao());
}

std::unique_ptr<fb::Conexao> TDM::abrirSegundaConexao() const {
    const ConfiguracaoQova cfg = LeConfiguracaoQova();
    fb::Conexao::Parametros p;
    p.banco = CaminhoBanco(cfg);
    // aqui a chave só precisa não ser vazia (brancos contam)
    p.biblioteca = cfg.DLL.isEmpty() ? fb::kBibliotecaPadrao : cfg.DLL;
    // Unlike prepararConexao, this path neither checks the library nor shows a message; if abrir
    // throws, the unique_ptr frees the connection as the exception leaves.
    auto c = std::make_unique<fb::Conexao>();
    c->abrir(p);
    return c;
}

} // namespace tceal
