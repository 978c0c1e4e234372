/*
 * Implements a column-oriented in-memory table where each field is a Coluna of fixed-size Celula
 * values: text of up to four bytes sits inside the cell, and longer text is appended to the
 * column's byte block. Rows keep their insertion order physically, and an optional ascending index
 * is kept in ordem_ as a permutation of row numbers, so every read by position goes through
 * linhaDaPosicao. acrescentar or editar opens a record, the definir calls change cells only while
 * it is open, and gravar, cancelar or any navigation call (through sairDaEdicao) closes it, moving
 * the row in ordem_ when its key changed. localizar and faixaPrefixo binary-search ordem_ with the
 * same ordering as comparar: nulls first, then the number, then the bytes.
 */
#include "core/ConjuntoRegistros.h"

#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/Win1252.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>

namespace tceal {

namespace {

// Parsing is left to LeInteiroSuite and the result is narrowed to qint32. On failure valor is left
// untouched and false is returned.
bool lerInteiro(QStringView t, qint32& valor) {
    const auto v = LeInteiroSuite(t);
    if (v)
        valor = qint32(*v);
    return v.has_value();
}

// Número de 1 a `maximo` dígitos; -1 quando não é.
int lerDigitos(QStringView t, int minimo, int maximo) {
    // The length is checked before any digit is read, so a three-digit day is rejected. Any
    // non-digit also gives -1: "1a" gives -1, "07" gives 7.
    if (t.size() < minimo || t.size() > maximo)
        return -1;
    int v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// Chave de ordenação de uma célula: nulo antes de tudo; texto pelos bytes.
struct Chave {
    // Defaults to a null key, which is what localizar searches for when a non-text index gets an
    // empty string.
    bool nula = true;
    // Integer value or Julian day; it is zero for text keys, so the comparison falls through to
    // the bytes.
    qint64 numero = 0;
    // Only a view: the caller keeps the bytes alive, as localizar does with its local QByteArray.
    QByteArrayView bytes;
};

int compararChaves(const Chave& a, const Chave& b) {
    // A null key sorts first: with a null and b not null, 0 - 1 gives -1. Two nulls compare equal.
    if (a.nula || b.nula)
        return int(b.nula) - int(a.nula);
    if (a.numero != b.numero)
        return a.numero < b.numero ? -1 : 1;
    // Bytes compare unsigned through memcmp over the shared length, then the shorter one comes
    // first, so "AB" sorts before "ABC" and before "Ab".
    const qsizetype n = std::min(a.bytes.size(), b.bytes.size());
    if (n > 0) {
        if (const int r = std::memcmp(a.bytes.data(), b.bytes.data(), size_t(n)); r != 0)
            return r < 0 ? -1 : 1;
    }
    if (a.bytes.size() != b.bytes.size())
        return a.bytes.size() < b.bytes.size() ? -1 : 1;
    return 0;
}

} // namespace

bool lerDataHora(QStringView texto, QDate& data, QTime& hora) {
    // Example: " 5/3/2024 14:30 " splits into "5/3/2024" and "14:30", giving 2024-03-05 at
    // 14:30:00.
    texto = texto.trimmed();
    const qsizetype espaco = texto.indexOf(u' ');
    const QStringView parteData = espaco < 0 ? texto : texto.left(espaco);
    const QStringView parteHora = espaco < 0 ? QStringView() : texto.mid(espaco + 1).trimmed();
    const qsizetype b1 = parteData.indexOf(u'/');
    const qsizetype b2 = b1 < 0 ? -1 : parteData.indexOf(u'/', b1 + 1);
    // Both slashes are required, so "5/3" or "2024" alone gives false.
    if (b2 < 0)
        return false;
    const int dia = lerDigitos(parteData.left(b1), 1, 2);
    const int mes = lerDigitos(parteData.mid(b1 + 1, b2 - b1 - 1), 1, 2);
    // The year must have exactly four digits, so "5/3/24" fails.
    const int ano = lerDigitos(parteData.mid(b2 + 1), 4, 4);
    data = QDate(ano, mes, dia);
    // A -1 from lerDigitos still reaches this false return, and impossible days such as 31/2 fail
    // isValid.
    if (dia < 0 || mes < 0 || ano < 0 || !data.isValid())
        return false;
    hora = QTime(0, 0);
    if (parteHora.isEmpty())
        return true;
    const auto partes = parteHora.split(u':');
    // Only "hh:mm" or "hh:mm:ss" are accepted; "14" gives false.
    if (partes.size() < 2 || partes.size() > 3)
        return false;
    const int h = lerDigitos(partes[0], 1, 2);
    const int m = lerDigitos(partes[1], 1, 2);
    const int s = partes.size() == 3 ? lerDigitos(partes[2], 1, 2) : 0;
    hora = QTime(h, m, s);
    // 24:00 passes the digit checks but fails isValid.
    return h >= 0 && m >= 0 && s >= 0 && hora.isValid();
}

// campos_ is declared before colunas_, so its size is known when one empty Coluna per field is
// built.
ConjuntoRegistros::ConjuntoRegistros(const DefinicaoConjunto& definicao)
    : nome_(definicao.nome), campos_(definicao.campos), colunas_(campos_.size()) {
    // A text field with no positive size gets 20, the limit definir uses when it truncates.
    for (auto& c : campos_)
        if (c.tipo == TipoCampo::Texto && c.tamanho <= 0)
            c.tamanho = 20;
    if (!definicao.indice.isEmpty())
        definirIndice(definicao.indice);
}

qsizetype ConjuntoRegistros::indiceCampo(QStringView nome) const {
    // primeiro a grafia exata, que é o caso comum e o mais barato
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].nome == nome)
            return qsizetype(i);
    // This is the case-insensitive fallback. If two fields differ only in case, the exact spelling
    // wins, otherwise the first declared.
    for (size_t i = 0; i < campos_.size(); ++i)
        if (nome.compare(campos_[i].nome, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    return -1;
}

qsizetype ConjuntoRegistros::campoExistente(QStringView nome) const {
    const qsizetype i = indiceCampo(nome);
    if (i < 0)
        throw Erro(QStringLiteral("Campo '%1' não encontrado em %2").arg(nome, nome_));
    return i;
}

void ConjuntoRegistros::definirIndice(QStringView campo) {
    // Any open record is committed or dropped first, so ordem_ is rebuilt from closed rows, and
    // the position goes back to the first record.
    sairDaEdicao();
    pos_ = 0;
    if (campo.isEmpty()) {
        // Without an index ordem_ is empty and positions map straight to physical rows.
        indice_ = -1;
        ordem_ = {};
        return;
    }
    indice_ = campoExistente(campo);
    // ordem_ starts as 0..linhas_-1. stable_sort then keeps insertion order among equal keys and
    // puts null keys first.
    ordem_.resize(linhas_);
    for (quint32 i = 0; i < linhas_; ++i)
        ordem_[i] = i;
    std::stable_sort(ordem_.begin(), ordem_.end(),
                     [this](quint32 a, quint32 b) { return comparar(a, b) < 0; });
}

void ConjuntoRegistros::limpar() {
    // An open record is dropped without gravar, unlike the navigation calls. indice_ stays set,
    // which is consistent with the empty ordem_.
    estado_ = Estado::Navegando;
    modificado_ = false;
    // Assigning fresh vectors releases their capacity and each column's byte block.
    colunas_ = std::vector<Coluna>(campos_.size());
    linhas_ = 0;
    ordem_ = {};
    antes_ = {};
    pos_ = 0;
}

void ConjuntoRegistros::acrescentar() {
    sairDaEdicao();
    if (linhas_ == std::numeric_limits<quint32>::max())
        throw Erro(QStringLiteral("Registros demais em %1").arg(nome_));
    // The new row is the last physical row, all null, not yet in ordem_ and not counted by
    // quantidade.
    for (auto& coluna : colunas_)
        coluna.celulas.push_back(Celula{});
    ++linhas_;
    estado_ = Estado::Inserindo;
    // modificado_ stays false until some definir call, so leaving an untouched new record discards
    // it.
    modificado_ = false;
}

void ConjuntoRegistros::editar() {
    // Already editing or inserting: nothing is done, and antes_ keeps the values saved on entry.
    if (estado_ != Estado::Navegando)
        return;
    if (fim())
        throw Erro(QStringLiteral("%1 não tem registro atual para editar").arg(nome_));
    const quint32 linha = linhaAtual();
    // Text cells in antes_ keep their block offsets, which stay valid because a column's block
    // only grows until limpar.
    antes_.resize(colunas_.size());
    for (size_t c = 0; c < colunas_.size(); ++c)
        antes_[c] = colunas_[c].celulas[linha];
    estado_ = Estado::Editando;
    modificado_ = false;
}

void ConjuntoRegistros::gravar() {
    if (estado_ == Estado::Navegando)
        throw Erro(QStringLiteral("%1 não está em inclusão nem em edição").arg(nome_));
    const quint32 linha = linhaAtual();
    // Once estado_ is Navegando, quantidade counts the new row. Without an index the row lands at
    // the end: the fourth row gets position 3.
    if (estado_ == Estado::Inserindo) {
        estado_ = Estado::Navegando;
        if (indice_ >= 0)
            posicionarNoIndice(linha);
        else
            pos_ = qsizetype(linha);
    } else {
        estado_ = Estado::Navegando;
        if (indice_ >= 0) {
            const auto& coluna = colunas_[size_t(indice_)];
            const Celula& velha = antes_[size_t(indice_)];
            const Celula& nova = coluna.celulas[linha];
            // Text compares by null-ness and then bytes, because equal strings may sit at
            // different block offsets. Numbers and dates compare their cells directly.
            const bool mudou = campos_[size_t(indice_)].tipo == TipoCampo::Texto
                                   ? (velha.tam < 0) != (nova.tam < 0) ||
                                         bytesDe(coluna, velha) != bytesDe(coluna, nova)
                                   : velha.dado != nova.dado || velha.tam != nova.tam;
            // a chave mudou: o registro troca de lugar no índice
            if (mudou) {
                // The row leaves ordem_ before the upper_bound search, which needs the rest sorted
                // and without this row.
                ordem_.erase(ordem_.begin() + pos_);
                posicionarNoIndice(linha);
            }
        }
    }
    modificado_ = false;
}

void ConjuntoRegistros::cancelar() {
    // Only the last cell of each column is removed. Bytes already appended to the block for it
    // stay there until limpar.
    if (estado_ == Estado::Inserindo) {
        for (auto& coluna : colunas_)
            coluna.celulas.pop_back();
        --linhas_;
        estado_ = Estado::Navegando;
        pos_ = std::min(pos_, quantidade());
    } else if (estado_ == Estado::Editando) {
        // The saved cells are restored. The row keeps its place in ordem_, which the edit never
        // changed.
        const quint32 linha = linhaAtual();
        for (size_t c = 0; c < colunas_.size(); ++c)
            colunas_[c].celulas[linha] = antes_[c];
    }
    estado_ = Estado::Navegando;
    modificado_ = false;
}

qsizetype ConjuntoRegistros::quantidade() const {
    // With 10 saved rows and one being inserted, linhas_ is 11 and the result is 10.
    return qsizetype(linhas_) - (estado_ == Estado::Inserindo ? 1 : 0);
}

void ConjuntoRegistros::primeiro() {
    sairDaEdicao();
    pos_ = 0;
}

void ConjuntoRegistros::proximo() {
    sairDaEdicao();
    if (pos_ < quantidade())
        ++pos_;
}

bool ConjuntoRegistros::fim() const {
    // While a record is open fim is false, so texto and nulo read the open row.
    return estado_ == Estado::Navegando && pos_ >= quantidade();
}

void ConjuntoRegistros::irPara(qsizetype posicao) {
    sairDaEdicao();
    // Position -5 becomes 0, and anything beyond the end becomes the end position, where fim is
    // true.
    pos_ = std::clamp(posicao, qsizetype(0), quantidade());
}

bool ConjuntoRegistros::localizar(QStringView chave) {
    if (indice_ < 0)
        throw Erro(QStringLiteral("%1 não tem índice").arg(nome_));
    sairDaEdicao();
    const DefinicaoCampo& def = campos_[size_t(indice_)];
    Chave procurada;
    QByteArray bytes;
    if (def.tipo == TipoCampo::Texto) {
        // Text keys are converted and cut to the field size, so a longer search string can still
        // match a truncated stored value.
        bytes = paraWin1252(chave).left(def.tamanho);
        procurada = {false, 0, bytes};
    } else if (!chave.isEmpty()) {
        QDate data;
        QTime hora;
        qint32 n = 0;
        if (def.tipo == TipoCampo::Inteiro && lerInteiro(chave, n))
            procurada = {false, n, {}};
        else if (def.tipo == TipoCampo::Data && lerDataHora(chave, data, hora))
            procurada = {false, data.toJulianDay(), {}};
        else
            return false;
    }
    const auto& coluna = colunas_[size_t(indice_)];
    auto chaveDe = [&](quint32 linha) {
        const Celula& c = coluna.celulas[linha];
        if (c.tam < 0)
            return Chave{};
        if (def.tipo == TipoCampo::Texto)
            return Chave{false, 0, bytesDaLinha(linha, indice_)};
        // Integers are sign-extended as in comparar, so -1, stored as 0xFFFFFFFF, sorts before 0.
        // Dates use the unsigned Julian day.
        return Chave{false, def.tipo == TipoCampo::Inteiro ? qint64(qint32(c.dado)) : c.dado, {}};
    };
    // lower_bound gives the first row not below the key: searching "05" among "04","05","05" stops
    // on the first "05".
    const auto it = std::lower_bound(
        ordem_.begin(), ordem_.end(), procurada,
        [&](quint32 linha, const Chave& k) { return compararChaves(chaveDe(linha), k) < 0; });
    if (it == ordem_.end() || compararChaves(chaveDe(*it), procurada) != 0)
        return false;
    pos_ = it - ordem_.begin();
    return true;
}

std::pair<qsizetype, qsizetype> ConjuntoRegistros::faixaPrefixo(QStringView prefixo) const {
    if (indice_ < 0 || campos_[size_t(indice_)].tipo != TipoCampo::Texto)
        throw Erro(QStringLiteral("%1 não tem índice de texto").arg(nome_));
    const QByteArray p = paraWin1252(prefixo);
    const auto& coluna = colunas_[size_t(indice_)];
    // nulos vêm antes de tudo e não começam com prefixo algum
    const auto inicio =
        std::lower_bound(ordem_.begin(), ordem_.end(), p, [&](quint32 linha, const QByteArray& k) {
            if (coluna.celulas[linha].tam < 0)
                return true;
            return compararChaves({false, 0, bytesDaLinha(linha, indice_)}, {false, 0, k}) < 0;
        });
    // Rows that start with p follow inicio one after another in byte order. Prefix "01" over
    // "0","01","015","02" covers "01" and "015"; an empty prefix covers every non-null row.
    const auto final = std::partition_point(inicio, ordem_.end(), [&](quint32 linha) {
        return coluna.celulas[linha].tam >= 0 && bytesDaLinha(linha, indice_).startsWith(p);
    });
    return {inicio - ordem_.begin(), final - ordem_.begin()};
}

void ConjuntoRegistros::definir(qsizetype campo, QStringView texto) {
    exigirEdicao();
    const DefinicaoCampo& def = campos_[size_t(campo)];
    const quint32 linha = linhaAtual();
    Celula& celula = colunas_[size_t(campo)].celulas[linha];
    switch (def.tipo) {
    case TipoCampo::Texto: {
        // converte só até o tamanho do campo, sem alocar para os casos comuns; um
        // caractere vira no máximo um byte
        QVarLengthArray<char, 256> bytes(
            std::clamp(qsizetype(def.tamanho), qsizetype(0), texto.size()));
        char* const inicio = bytes.data();
        char* const limite = inicio + bytes.size();
        char* o = inicio;
        // trecho ASCII do começo: um byte por caractere, sem os testes abaixo
        qsizetype i = 0;
        // Here o and i advance together, so o < limite also keeps i inside texto.
        for (; o < limite && texto[i].unicode() < 0x80; ++i)
            *o++ = char(texto[i].unicode());
        for (; i < texto.size() && o < limite; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < 0x80) {
                *o++ = char(c);
                continue;
            }
            // par substituto conta como um só caractere, como em paraWin1252
            if (QChar::isHighSurrogate(c) && i + 1 < texto.size() &&
                QChar::isLowSurrogate(texto[i + 1].unicode()))
                ++i;
            const int b = byteWin1252(c);
            *o++ = b < 0 ? '?' : char(b);
        }
        // Only the bytes written are stored; a surrogate pair makes the result shorter than the
        // buffer.
        guardarTexto(campo, linha, QByteArrayView(inicio, o - inicio));
        break;
    }
    case TipoCampo::Inteiro: {
        qint32 valor = 0;
        // An empty string makes the field null, not zero. A non-null number has tam 0.
        if (texto.isEmpty())
            celula = Celula{};
        else if (lerInteiro(texto, valor))
            celula = Celula{quint32(valor), 0};
        else
            throw ValorInvalido(texto.toString(), u"integer value", def.nome);
        break;
    }
    case TipoCampo::Data: {
        QDate data;
        QTime hora;
        if (texto.isEmpty())
            celula = Celula{};
        else if (lerDataHora(texto, data, hora))
            celula = Celula{quint32(data.toJulianDay()), 0};
        else
            throw ValorInvalido(texto.toString(), u"date");
        break;
    }
    }
    modificado_ = true;
}

void ConjuntoRegistros::definir(QStringView nomeCampo, QStringView texto) {
    definir(campoExistente(nomeCampo), texto);
}

void ConjuntoRegistros::definirNulo(qsizetype campo) {
    exigirEdicao();
    colunas_[size_t(campo)].celulas[linhaAtual()] = Celula{};
    modificado_ = true;
}

void ConjuntoRegistros::definirData(qsizetype campo, QDate data) {
    exigirEdicao();
    // Only date fields are accepted; an invalid QDate stores null.
    if (campos_[size_t(campo)].tipo != TipoCampo::Data)
        throw Erro(QStringLiteral("O campo '%1' não é data").arg(campos_[size_t(campo)].nome));
    colunas_[size_t(campo)].celulas[linhaAtual()] =
        data.isValid() ? Celula{quint32(data.toJulianDay()), 0} : Celula{};
    modificado_ = true;
}

QString ConjuntoRegistros::texto(qsizetype campo) const {
    if (fim())
        return {};
    return textoDaLinha(linhaAtual(), campo);
}

QString ConjuntoRegistros::texto(QStringView nomeCampo) const {
    return texto(campoExistente(nomeCampo));
}

bool ConjuntoRegistros::nulo(qsizetype campo) const {
    if (fim())
        return true;
    return colunas_[size_t(campo)].celulas[linhaAtual()].tam < 0;
}

bool ConjuntoRegistros::nulo(QStringView nomeCampo) const {
    return nulo(campoExistente(nomeCampo));
}

QString ConjuntoRegistros::textoEm(qsizetype posicao, qsizetype campo) const {
    return textoDaLinha(linhaDaPosicao(posicao), campo);
}

bool ConjuntoRegistros::nuloEm(qsizetype posicao, qsizetype campo) const {
    return colunas_[size_t(campo)].celulas[linhaDaPosicao(posicao)].tam < 0;
}

QByteArrayView ConjuntoRegistros::bytesEm(qsizetype posicao, qsizetype campo) const {
    return bytesDaLinha(linhaDaPosicao(posicao), campo);
}

qint32 ConjuntoRegistros::inteiroEm(qsizetype posicao, qsizetype campo) const {
    // A null cell has dado 0 and reads as 0; nuloEm tells the two apart.
    return qint32(colunas_[size_t(campo)].celulas[linhaDaPosicao(posicao)].dado);
}

QDate ConjuntoRegistros::dataEm(qsizetype posicao, qsizetype campo) const {
    const Celula& c = colunas_[size_t(campo)].celulas[linhaDaPosicao(posicao)];
    return c.tam < 0 ? QDate() : QDate::fromJulianDay(c.dado);
}

quint32 ConjuntoRegistros::linhaDaPosicao(qsizetype posicao) const {
    // Expects posicao below quantidade(). With an index, position i is the i-th entry of ordem_.
    return indice_ >= 0 ? ordem_[size_t(posicao)] : quint32(posicao);
}

quint32 ConjuntoRegistros::linhaAtual() const {
    // A row under insertion is not in ordem_, so it is reached as the last physical row.
    return estado_ == Estado::Inserindo ? linhas_ - 1 : linhaDaPosicao(pos_);
}

void ConjuntoRegistros::exigirEdicao() const {
    if (estado_ == Estado::Navegando)
        throw Erro(QStringLiteral("%1 não está em inclusão nem em edição").arg(nome_));
}

void ConjuntoRegistros::sairDaEdicao() {
    // The navigation, search and index calls go through here first, so ordem_ holds only closed
    // records when they use it.
    if (estado_ == Estado::Navegando)
        return;
    if (modificado_)
        gravar();
    else
        cancelar();
}

void ConjuntoRegistros::posicionarNoIndice(quint32 linha) {
    // depois das chaves iguais: mantém a ordem de inclusão entre elas
    const auto it = std::upper_bound(ordem_.begin(), ordem_.end(), linha,
                                     [this](quint32 a, quint32 b) { return comparar(a, b) < 0; });
    pos_ = it - ordem_.begin();
    ordem_.insert(it, linha);
}

QByteArrayView ConjuntoRegistros::bytesDaLinha(quint32 linha, qsizetype campo) const {
    const Coluna& coluna = colunas_[size_t(campo)];
    return bytesDe(coluna, coluna.celulas[linha]);
}

QByteArrayView ConjuntoRegistros::bytesDe(const Coluna& coluna, const Celula& c) {
    // Null (-1) and empty (0) both give an empty view; only tam tells them apart.
    if (c.tam <= 0)
        return {};
    // Up to four bytes live in dado itself, so the view points into the cell: "SP" has tam 2 and
    // uses the first two bytes of dado.
    if (c.tam <= qint32(sizeof c.dado))
        return {reinterpret_cast<const char*>(&c.dado), c.tam};
    // For longer text, dado is the offset into the column block.
    return {coluna.bloco.constData() + c.dado, c.tam};
}

int ConjuntoRegistros::comparar(quint32 linhaA, quint32 linhaB) const {
    const Coluna& coluna = colunas_[size_t(indice_)];
    const Celula& a = coluna.celulas[linhaA];
    const Celula& b = coluna.celulas[linhaB];
    // Null rows sort before all others and compare equal to each other.
    if (a.tam < 0 || b.tam < 0)
        return int(b.tam < 0) - int(a.tam < 0);
    switch (campos_[size_t(indice_)].tipo) {
    case TipoCampo::Texto:
        return compararChaves({false, 0, bytesDaLinha(linhaA, indice_)},
                              {false, 0, bytesDaLinha(linhaB, indice_)});
    case TipoCampo::Inteiro:
        // Cells pass through qint32, so negative integers sort below positive ones.
        return compararChaves({false, qint32(a.dado), {}}, {false, qint32(b.dado), {}});
    case TipoCampo::Data:
        break;
    }
    // Dates compare as Julian day numbers, widened to qint64.
    return compararChaves({false, a.dado, {}}, {false, b.dado, {}});
}

void ConjuntoRegistros::guardarTexto(qsizetype campo, quint32 linha, QByteArrayView bytes) {
    Coluna& coluna = colunas_[size_t(campo)];
    Celula nova{0, qint32(bytes.size())};
    // Values of up to four bytes use no block space. An empty string gets tam 0, which is not
    // null.
    if (bytes.size() <= qsizetype(sizeof nova.dado)) {
        if (!bytes.isEmpty())
            std::memcpy(&nova.dado, bytes.data(), size_t(bytes.size()));
        coluna.celulas[linha] = nova;
        return;
    }
    // valor repetido do registro anterior (órgão, exercício...) reaproveita os bytes
    if (linha > 0 && bytesDaLinha(linha - 1, campo) == bytes) {
        coluna.celulas[linha] = coluna.celulas[linha - 1];
        return;
    }
    // Offsets are quint32, so the block may not pass 4294967295 bytes; the check throws before
    // anything is appended.
    if (coluna.bloco.size() + bytes.size() > qsizetype(std::numeric_limits<quint32>::max()))
        throw Erro(QStringLiteral("Dados demais no campo '%1' de %2")
                       .arg(campos_[size_t(campo)].nome, nome_));
    nova.dado = quint32(coluna.bloco.size());
    // Appended bytes stay in the block until limpar, even after the cell is overwritten.
    coluna.bloco.append(bytes);
    coluna.celulas[linha] = nova;
}

QString ConjuntoRegistros::textoDaLinha(quint32 linha, qsizetype campo) const {
    const Celula& c = colunas_[size_t(campo)].celulas[linha];
    if (c.tam < 0)
        return {};
    switch (campos_[size_t(campo)].tipo) {
    case TipoCampo::Texto:
        // Empty text returns an empty but non-null QString, which keeps the null/empty difference
        // that textoEm gives.
        if (c.tam == 0)
            return QStringLiteral("");
        return deWin1252(bytesDaLinha(linha, campo));
    case TipoCampo::Inteiro:
        return QString::number(qint32(c.dado));
    case TipoCampo::Data:
        break;
    }
    // 5 March 2024 reads as "05/03/2024".
    return QDate::fromJulianDay(c.dado).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace tceal
