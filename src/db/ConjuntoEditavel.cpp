/*
 * Keeps the rows of one Firebird table in memory, each with a stable id, so the change log and the
 * values read can still find a row after inserts and deletes shift positions. Edits go to a buffer
 * until gravar copies them into the row and logs an insertion or change. aplicar turns each logged
 * change into INSERT, UPDATE or DELETE, finding changed and deleted rows by their comparable
 * original values. Values returned by the database wait in relidas_ and replace the rows only in
 * concluirAplicacao, so a failed transaction leaves memory as it was.
 */
#include "db/ConjuntoEditavel.h"

#include "core/Funcoes.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>

namespace tceal {

namespace {

using Tipo = ColunaEditavel::Tipo;

// Tipos do catálogo (RDB$FIELD_TYPE).
Tipo tipoDoCatalogo(int tipo, int escala) {
    // Integer storage with a negative scale is fixed-point: type 16 with scale -2 maps to Decimal,
    // while the same type with scale 0 maps to Inteiro.
    switch (tipo) {
    case 7:  // SMALLINT
    case 8:  // INTEGER
    case 16: // BIGINT
        return escala < 0 ? Tipo::Decimal : Tipo::Inteiro;
    case 10: // FLOAT
    case 27: // DOUBLE
        return Tipo::Real;
    case 12:
        return Tipo::Data;
    case 13:
        return Tipo::Hora;
    case 35:
        return Tipo::DataHora;
    case 261:
        return Tipo::TextoLongo; // texto ou binário: nunca entra na busca
    default:
        return Tipo::Texto;
    }
}

// Turns the dotted text built by variantDoValor into the suite's form, e.g. "-12.50" becomes
// "-12,50".
QString textoDecimal(QString s) {
    return s.replace(u'.', u',');
}

QString aspas(const QString& nome) {
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

} // namespace

QVariant variantDoValor(const fb::Valor& v) {
    using T = fb::Valor::Tipo;
    switch (v.tipo()) {
    case T::Nulo:
        return {};
    case T::Texto:
        return v.texto();
    case T::Inteiro:
        return QVariant(qlonglong(v.inteiro()));
    case T::Decimal: {
        // texto com ponto: o servidor converte sem perda
        const fb::Decimal d = v.decimal();
        // Builds the digits from the magnitude and pads them to at least scale+1 digits. Example:
        // inteiro -5, escala 2 gives "5", padded to "005", then "0.05" after the dot is inserted,
        // and "-0.05" once the sign is added back.
        QString s = QString::number(d.inteiro < 0 ? -d.inteiro : d.inteiro)
                        .rightJustified(d.escala + 1, u'0');
        if (d.escala > 0)
            s.insert(s.size() - d.escala, u'.');
        return d.inteiro < 0 ? QLatin1Char('-') + s : s;
    }
    case T::Real:
        return v.real();
    case T::Data:
        return v.data();
    case T::Hora:
        return QTime::fromMSecsSinceStartOfDay(v.milissegundos());
    case T::DataHora:
        return QDateTime(v.data(), QTime::fromMSecsSinceStartOfDay(v.milissegundos()));
    case T::Logico:
        return v.logico();
    }
    return {};
}

ConjuntoEditavel::ConjuntoEditavel(fb::Conexao& conexao, QString tabela)
    : conexao_(conexao), tabela_(std::move(tabela)) {}

// Column names are upper-cased and matched against the catalog by name. Result columns not found
// there keep daTabela false and type Texto; these include computed columns, which the COMPUTED_BLR
// filter excludes. Such columns never enter an INSERT, a SET or a WHERE.
void ConjuntoEditavel::lerColunas(const fb::Resultado& r) {
    colunas_.clear();
    for (int i = 0; i < r.colunas(); ++i) {
        ColunaEditavel c;
        c.nome = r.nome(i).toUpper();
        colunas_.push_back(c);
    }
    // tipos e chave pelo catálogo: o nome da tabela vai como parâmetro
    const fb::Resultado cat = conexao_.consultar(
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, "
                       "F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL"),
        {tabela_.toUpper()});
    for (int l = 0; l < cat.linhas(); ++l) {
        const int i = indice(cat.valor(l, 0).texto());
        if (i < 0)
            continue;
        ColunaEditavel& c = colunas_[size_t(i)];
        c.daTabela = true;
        // Stored as a positive count of decimal places: a catalog scale of -2 becomes 2.
        c.escala = int(-cat.valor(l, 2).inteiro());
        c.tipo = tipoDoCatalogo(int(cat.valor(l, 1).inteiro()), int(cat.valor(l, 2).inteiro()));
        c.tamanho = int(cat.valor(l, 4).inteiro());
    }
    const fb::Resultado pk = conexao_.consultar(
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
        {tabela_.toUpper()});
    for (int l = 0; l < pk.linhas(); ++l) {
        const int i = indice(pk.valor(l, 0).texto());
        if (i >= 0)
            colunas_[size_t(i)].chave = true;
    }
}

// Closes first, so any pending change is dropped. proximoId_ is never reset, so ids stay unique
// across reopenings. originais_ and ordemOriginal_ take a snapshot that descartarMudancas restores
// and the WHERE of updates and deletes matches against.
void ConjuntoEditavel::abrir(const QString& sql, const QVariantList& parametros) {
    fechar();
    const fb::Resultado r = conexao_.consultar(sql, parametros);
    lerColunas(r);
    for (int l = 0; l < r.linhas(); ++l) {
        Linha linha{proximoId_++, lidaDoResultado(r, l)};
        originais_.insert(linha.id, linha.valores);
        ordemOriginal_.push_back(linha.id);
        linhas_.push_back(std::move(linha));
    }
    atual_ = linhas_.empty() ? -1 : 0;
    ativo_ = true;
}

// Looks each column up by name. It also serves RETURNING and key rereads, which bring back only
// the selecaoRelida columns, so the other columns come out null until mesclarLongos fills them.
QVariantList ConjuntoEditavel::lidaDoResultado(const fb::Resultado& r, int linha) const {
    QVariantList v;
    v.reserve(colunas());
    for (const ColunaEditavel& c : colunas_) {
        const int i = r.indice(c.nome);
        v.append(i < 0 ? QVariant() : variantDoValor(r.valor(linha, i)));
    }
    return v;
}

void ConjuntoEditavel::fechar() {
    linhas_.clear();
    originais_.clear();
    ordemOriginal_.clear();
    registro_.clear();
    relidas_.clear();
    buffer_.clear();
    estado_ = Estado::Navegando;
    atual_ = -1;
    ativo_ = false;
}

int ConjuntoEditavel::indice(QStringView nome) const {
    for (size_t i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Out-of-range positions give a null QVariant. The row being edited or inserted answers from
// buffer_, not from its stored values.
QVariant ConjuntoEditavel::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= quantidade() || coluna < 0 || coluna >= colunas())
        return {};
    if (linha == atual_ && editando())
        return buffer_[coluna];
    return linhas_[size_t(linha)].valores[coluna];
}

QVariant ConjuntoEditavel::valor(QStringView nome) const {
    return valor(atual_, indice(nome));
}

// Null gives empty text. Decimal keeps its exact digits ("1500.5" becomes "1500,5"), while Real is
// printed with up to 15 significant digits.
QString ConjuntoEditavel::texto(int linha, int coluna) const {
    const QVariant v = valor(linha, coluna);
    if (v.isNull())
        return {};
    switch (colunas_[size_t(coluna)].tipo) {
    case Tipo::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Decimal:
        return textoDecimal(v.toString());
    case Tipo::Real:
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    case Tipo::DataHora:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default:
        return v.toString();
    }
}

QString ConjuntoEditavel::texto(QStringView nome) const {
    const int c = indice(nome);
    return c < 0 ? QString() : texto(atual_, c);
}

// Also false for the row that is already current, so no save is attempted in that case.
bool ConjuntoEditavel::irPara(int linha) {
    if (linha < 0 || linha >= quantidade() || linha == atual_)
        return false;
    if (editando() && !gravar())
        return false;
    atual_ = linha;
    return true;
}

void ConjuntoEditavel::editar() {
    if (editando() || atual_ < 0)
        return;
    buffer_ = linhas_[size_t(atual_)].valores;
    estado_ = Estado::Editando;
}

// Initial values are looked up by column name as stored, which is upper-case, and the QHash lookup
// is case-sensitive. The new row enters the change log only when gravar succeeds, and it never
// enters originais_ before concluirAplicacao.
void ConjuntoEditavel::acrescentar(const QHash<QString, QVariant>& iniciais) {
    if (editando() && !gravar())
        return;
    if (antesDeIncluir && !antesDeIncluir())
        return;
    QVariantList v;
    for (const ColunaEditavel& c : colunas_)
        v.append(iniciais.value(c.nome));
    linhas_.push_back({proximoId_++, v});
    atual_ = quantidade() - 1;
    buffer_ = v;
    estado_ = Estado::Inserindo;
}

void ConjuntoEditavel::definir(QStringView nome, const QVariant& v) {
    definir(indice(nome), v);
}

// Ignored when there is no current row. Otherwise it starts editing if needed, so buffer_ has been
// filled before the column is written.
void ConjuntoEditavel::definir(int coluna, const QVariant& v) {
    if (coluna < 0 || coluna >= colunas() || atual_ < 0)
        return;
    editar();
    buffer_[coluna] = v;
}

// Blank input clears non-text columns to null. For text columns, only fully empty input becomes
// null, so whitespace-only text is kept. Commas become dots before parsing, so "1.234,5" turns
// into "1.234.5" and is refused.
bool ConjuntoEditavel::definirTexto(int coluna, const QString& texto) {
    if (coluna < 0 || coluna >= colunas())
        return false;
    const ColunaEditavel& c = colunas_[size_t(coluna)];
    if (texto.trimmed().isEmpty() && c.tipo != Tipo::Texto && c.tipo != Tipo::TextoLongo) {
        definir(coluna, QVariant());
        return true;
    }
    bool ok = true;
    QVariant v;
    switch (c.tipo) {
    case Tipo::Inteiro:
        if (const auto i = LeInteiroSuite(texto.trimmed(), std::numeric_limits<qint64>::max()))
            v = QVariant(*i);
        else
            ok = false;
        break;
    case Tipo::Real:
        v = QString(texto).replace(u',', u'.').trimmed().toDouble(&ok);
        break;
    // The value is stored as the dotted text once it parses as a number, which keeps its exact
    // digits for the server.
    case Tipo::Decimal: {
        const QString s = QString(texto).replace(u',', u'.').trimmed();
        s.toDouble(&ok);
        v = s;
        break;
    }
    case Tipo::Data: {
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        ok = d.isValid();
        v = d;
        break;
    }
    default:
        // The length limit is counted in QString units and is applied only when the catalog gave a
        // length.
        if (c.tamanho > 0 && texto.size() > c.tamanho)
            return false;
        v = texto.isEmpty() ? QVariant() : QVariant(texto);
        break;
    }
    if (!ok)
        return false;
    definir(coluna, v);
    return true;
}

int ConjuntoEditavel::posicaoDe(int id) const {
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].id == id)
            return int(i);
    return -1;
}

// Keeps one entry per id. An inclusion later excluded vanishes from the log, and an alteration
// later excluded becomes an exclusion. An included row that is edited again stays an inclusion, so
// it is inserted with its final values.
void ConjuntoEditavel::registrar(TipoMudanca tipo, int id) {
    auto it = std::find_if(registro_.begin(), registro_.end(),
                           [id](const Mudanca& m) { return m.id == id; });
    if (it == registro_.end()) {
        registro_.push_back({tipo, id});
        return;
    }
    if (tipo == TipoMudanca::Exclusao) {
        // incluída e excluída antes de gravar: nada chega ao banco
        if (it->tipo == TipoMudanca::Inclusao)
            registro_.erase(it);
        else
            it->tipo = TipoMudanca::Exclusao;
    }
    // alteração de linha já registrada continua sendo a mesma mudança
}

// A refusal by antesDeGravar leaves the row in edit. An inclusion is logged even with unchanged
// values, while an edit that changed nothing logs nothing.
bool ConjuntoEditavel::gravar() {
    if (!editando())
        return true;
    if (antesDeGravar && !antesDeGravar())
        return false;
    Linha& l = linhas_[size_t(atual_)];
    const bool inclusao = estado_ == Estado::Inserindo;
    const bool mudou = l.valores != buffer_;
    l.valores = buffer_;
    buffer_.clear();
    estado_ = Estado::Navegando;
    if (inclusao)
        registrar(TipoMudanca::Inclusao, l.id);
    else if (mudou)
        registrar(TipoMudanca::Alteracao, l.id);
    return true;
}

// acrescentar always appends, so the row being inserted is the last one. Example: with 3 rows the
// insert is at index 3; cancelling removes it and atual_ becomes 2, or -1 if the set was empty.
void ConjuntoEditavel::cancelar() {
    if (estado_ == Estado::Inserindo) {
        linhas_.erase(linhas_.begin() + atual_);
        atual_ = std::min(atual_, quantidade() - 1);
    }
    buffer_.clear();
    estado_ = Estado::Navegando;
}

// Deleting a row still being inserted just cancels it. An edited row loses its unsaved edits
// before the deletion is logged.
void ConjuntoEditavel::excluir() {
    if (estado_ == Estado::Inserindo) {
        cancelar();
        return;
    }
    cancelar();
    if (atual_ < 0)
        return;
    registrar(TipoMudanca::Exclusao, linhas_[size_t(atual_)].id);
    linhas_.erase(linhas_.begin() + atual_);
    atual_ = std::min(atual_, quantidade() - 1);
}

// The buffer comparison counts pending edits that gravar has not logged yet.
bool ConjuntoEditavel::linhaAlterada(int linha) const {
    if (linha < 0 || linha >= quantidade())
        return false;
    const Linha& l = linhas_[size_t(linha)];
    if (linha == atual_ && editando() && buffer_ != l.valores)
        return true;
    return std::any_of(registro_.begin(), registro_.end(),
                       [&l](const Mudanca& m) { return m.id == l.id; });
}

bool ConjuntoEditavel::alterado() const {
    // linhaAlterada(-1) is false, so with no current row only the log counts.
    return !registro_.empty() || linhaAlterada(atual_);
}

// Rebuilds the rows in their read order from the snapshot, dropping inserted rows and bringing
// deleted ones back. atual_ is clamped into the new range.
void ConjuntoEditavel::descartarMudancas() {
    buffer_.clear();
    estado_ = Estado::Navegando;
    linhas_.clear();
    for (int id : ordemOriginal_)
        linhas_.push_back({id, originais_.value(id)});
    registro_.clear();
    relidas_.clear();
    atual_ = linhas_.empty() ? -1 : std::clamp(atual_, 0, quantidade() - 1);
}

// Null originals use IS NULL, because "= ?" with a null parameter never matches. Example: CODIGO=5
// and NOME null give WHERE "CODIGO" = ? AND "NOME" IS NULL, with parameters [5].
void ConjuntoEditavel::onde(const QVariantList& originais, QString& sql,
                            QVariantList& parametros) const {
    QStringList condicoes;
    for (int i = 0; i < colunas(); ++i) {
        const ColunaEditavel& c = colunas_[size_t(i)];
        if (!c.comparavel())
            continue;
        if (originais[i].isNull()) {
            condicoes << aspas(c.nome) + QStringLiteral(" IS NULL");
        } else {
            condicoes << aspas(c.nome) + QStringLiteral(" = ?");
            parametros << originais[i];
        }
    }
    sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
}

QString ConjuntoEditavel::selecaoRelida() const {
    QStringList nomes;
    for (const ColunaEditavel& c : colunas_)
        if (c.daTabela && c.tipo != Tipo::TextoLongo)
            nomes << aspas(c.nome);
    return nomes.join(QStringLiteral(", "));
}

// Returns an empty list when the table has no primary key or the query does not return exactly one
// row; callers treat empty as "not reread".
QVariantList ConjuntoEditavel::lidaPelaChave(const QVariantList& valores) const {
    QStringList condicoes;
    QVariantList parametros;
    for (int i = 0; i < colunas(); ++i) {
        if (!colunas_[size_t(i)].chave)
            continue;
        condicoes << aspas(colunas_[size_t(i)].nome) + QStringLiteral(" = ?");
        parametros << valores[i];
    }
    if (condicoes.isEmpty())
        return {};
    const fb::Resultado r = conexao_.consultar(
        QStringLiteral("SELECT ") + selecaoRelida() + QStringLiteral(" FROM ") + aspas(tabela_) +
            QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")),
        parametros);
    if (r.linhas() != 1)
        return {};
    return lidaDoResultado(r, 0);
}

// Textos longos não voltam nas releituras: ficam os da memória.
QVariantList ConjuntoEditavel::mesclarLongos(QVariantList relida,
                                             const QVariantList& atuais) const {
    // An empty reread keeps the current values unchanged.
    if (relida.isEmpty())
        return atuais;
    for (int i = 0; i < colunas(); ++i)
        if (!colunas_[size_t(i)].daTabela || colunas_[size_t(i)].tipo == Tipo::TextoLongo)
            relida[i] = atuais[i];
    return relida;
}

bool ConjuntoEditavel::aplicarUma(const Mudanca& m, QStringList* erros) {
    // Deleted rows have already left linhas_, so a missing position is expected only for
    // exclusions.
    const int pos = posicaoDe(m.id);
    if (pos < 0 && m.tipo != TipoMudanca::Exclusao)
        return false;
    try {
        if (m.tipo == TipoMudanca::Inclusao) {
            const QVariantList& v = linhas_[size_t(pos)].valores;
            QStringList nomes, marcas;
            QVariantList parametros;
            for (int i = 0; i < colunas(); ++i) {
                // Null values are left out, so column defaults and triggers fill them. With every
                // value null the statement becomes DEFAULT VALUES.
                if (!colunas_[size_t(i)].daTabela || v[i].isNull())
                    continue;
                nomes << aspas(colunas_[size_t(i)].nome);
                marcas << QStringLiteral("?");
                parametros << v[i];
            }
            QString sql = QStringLiteral("INSERT INTO ") + aspas(tabela_);
            sql += nomes.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                   : QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
                                         QStringLiteral(") VALUES (") +
                                         marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
            // o que os gatilhos preencheram (chave gerada, vínculo composto) volta aqui
            sql += QStringLiteral(" RETURNING ") + selecaoRelida();
            const fb::Resultado r = conexao_.consultar(sql, parametros);
            // If RETURNING brings no row, the values in memory are kept as they are.
            relidas_.insert(m.id, mesclarLongos(r.linhas() ? lidaDoResultado(r, 0) : v, v));
            return true;
        }
        // These are the values read at opening or at the last concluirAplicacao, which the WHERE
        // must match.
        const QVariantList originais = originais_.value(m.id);
        QString sql;
        QVariantList parametros;
        if (m.tipo == TipoMudanca::Alteracao) {
            const QVariantList& v = linhas_[size_t(pos)].valores;
            QStringList sets;
            for (int i = 0; i < colunas(); ++i) {
                // Only changed columns enter the SET. If none changed, the statement is skipped
                // and counts as success, with no reread.
                if (!colunas_[size_t(i)].daTabela || v[i] == originais[i])
                    continue;
                sets << aspas(colunas_[size_t(i)].nome) + QStringLiteral(" = ?");
                parametros << v[i];
            }
            if (sets.isEmpty())
                return true;
            sql = QStringLiteral("UPDATE ") + aspas(tabela_) + QStringLiteral(" SET ") +
                  sets.join(QStringLiteral(", "));
        } else {
            sql = QStringLiteral("DELETE FROM ") + aspas(tabela_);
        }
        onde(originais, sql, parametros);
        // nenhuma linha (ou mais de uma) com os valores lidos: alguém mudou a linha
        if (conexao_.executarContando(sql, parametros) != 1)
            return false;
        if (m.tipo == TipoMudanca::Alteracao) {
            const QVariantList& v = linhas_[size_t(pos)].valores;
            // Rereads by the key taken from the new values, so a changed key is still found, and
            // trigger-filled columns are picked up.
            relidas_.insert(m.id, mesclarLongos(lidaPelaChave(v), v));
        }
        return true;
    } catch (const fb::Erro& e) {
        if (erros)
            *erros << e.texto();
        return false;
    }
}

// Returns 1 when the pending edit is refused. The log is left as is, so aplicar can run again. On
// any failure the stored rereads are dropped so they cannot later overwrite the rows.
int ConjuntoEditavel::aplicar(QStringList* erros) {
    if (editando() && !gravar())
        return 1;
    relidas_.clear();
    int falhas = 0;
    for (const Mudanca& m : registro_)
        if (!aplicarUma(m, erros))
            ++falhas;
    if (falhas)
        relidas_.clear();
    return falhas;
}

// The current rows, with any reread values applied, become the new originals in their current
// order.
void ConjuntoEditavel::concluirAplicacao() {
    originais_.clear();
    ordemOriginal_.clear();
    for (Linha& l : linhas_) {
        if (relidas_.contains(l.id))
            l.valores = relidas_.value(l.id);
        originais_.insert(l.id, l.valores);
        ordemOriginal_.push_back(l.id);
    }
    registro_.clear();
    relidas_.clear();
}

bool ConjuntoEditavel::relerLinha(int linha) {
    if (linha < 0 || linha >= quantidade() || (editando() && linha == atual_))
        return false;
    Linha& l = linhas_[size_t(linha)];
    const QVariantList relida = lidaPelaChave(l.valores);
    if (relida.isEmpty())
        return false;
    l.valores = mesclarLongos(relida, l.valores);
    // The originals are refreshed only for a row read from the database with no logged change. A
    // pending update or delete therefore still matches on the values first read.
    if (originais_.contains(l.id) && std::none_of(registro_.begin(), registro_.end(),
                                                  [&](const Mudanca& m) { return m.id == l.id; }))
        originais_.insert(l.id, l.valores);
    return true;
}

} // namespace tceal
