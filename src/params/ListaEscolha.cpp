/*
 * A modal pick list made of a title panel, a read-only grid over a QStandardItemModel, and
 * Confirmar/Cancelar buttons wired to accept/reject. Subclasses implement carregar(), which fills
 * the list through definirLinhas, either from fixed data or from a query via carregarSql.
 * escolher() reloads the list before every modal run. Rows are also kept as raw field lists
 * (campos_/linhas_), so linha() and escolhida() return every field of a row, including fields with
 * no visible column. TFrmLocIdentificador chooses one of four fixed code tables from its "Tag"
 * property.
 */
#include "params/ListaEscolha.h"

#include "db/Firebird.h"
#include "params/FormBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

namespace tceal {

TFrmLista::TFrmLista(QWidget* pai)
    : QDialog(pai), PnTitulo(new PainelTitulo(this)), grade(new Grade(this)),
      modelo_(new QStandardItemModel(this)) {
    setWindowTitle(legendaJanelas());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    grade->setModel(modelo_);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnTitulo);
    raiz->addWidget(grade, 1);
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PnConf"));
    conf_ = new QHBoxLayout(painel);
    conf_->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), painel);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), painel);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    conf_->addWidget(BtnOk);
    conf_->addWidget(BtnCancel);
    raiz->addWidget(painel);
    // redimensionável: descrições longas pedem uma janela mais larga
    setSizeGripEnabled(true);
    resize(520, 360);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click presses Confirmar, so it accepts the dialog with the row that was clicked as
    // the current one.
    connect(grade, &QAbstractItemView::doubleClicked, BtnOk, &QPushButton::click);
}

// carregar runs before every modal run, so each choice reflects data as of that moment.
int TFrmLista::escolher() {
    carregar();
    return executarModal(*this);
}

void TFrmLista::definirLinhas(const QStringList& campos, const QList<QStringList>& linhas,
                              const std::vector<ColunaGrade>& colunas) {
    campos_ = campos;
    linhas_ = linhas;
    // clear() also removes the header items, so the column count and titles are rebuilt from
    // colunas on every load.
    modelo_->clear();
    modelo_->setColumnCount(int(colunas.size()));
    for (int c = 0; c < int(colunas.size()); ++c)
        modelo_->setHorizontalHeaderItem(c, new QStandardItem(colunas[size_t(c)].titulo));
    for (const QStringList& l : linhas_) {
        QList<QStandardItem*> itens;
        for (const ColunaGrade& c : colunas) {
            // Each column looks up its field in campos_ by upper-case name. A field that is absent
            // gives indexOf -1, and value(-1) returns an empty string, so that cell stays blank
            // instead of failing.
            auto* item = new QStandardItem(l.value(int(campos_.indexOf(c.campo.toUpper()))));
            item->setEditable(false);
            itens << item;
        }
        modelo_->appendRow(itens);
    }
    grade->larguras(colunas);
    // na primeira carga a janela se alarga para as colunas; recarregada, fica
    // do tamanho que o usuário deixou
    if (!isVisible())
        dimensionarJanela(this, grade, 520, 360);
    // a lista abre na primeira linha
    if (!linhas_.isEmpty())
        grade->setCurrentIndex(modelo_->index(0, 0));
}

void TFrmLista::carregarSql(fb::Conexao& conexao, const QString& sql,
                            const std::vector<ColunaGrade>& colunas, const QStringList& ordem) {
    const fb::Resultado r = conexao.consultar(sql);
    QStringList campos;
    for (int c = 0; c < r.colunas(); ++c)
        campos << r.nome(c).toUpper();
    QList<QStringList> linhas;
    for (int l = 0; l < r.linhas(); ++l) {
        QStringList v;
        for (int c = 0; c < r.colunas(); ++c)
            v << r.texto(l, c);
        linhas << v;
    }
    if (!ordem.isEmpty()) {
        // An ordering field not found in campos gives index -1. Its value is then empty for every
        // row, so that key always ties and has no effect on the order.
        QList<qsizetype> chave;
        for (const QString& c : ordem)
            chave << campos.indexOf(c);
        // stable_sort keeps the query's order among rows with equal keys. QString::compare is a
        // plain text comparison, so "10" sorts before "9" because '1' < '9'.
        std::stable_sort(linhas.begin(), linhas.end(),
                         [&chave](const QStringList& a, const QStringList& b) {
                             for (qsizetype c : chave) {
                                 const int d = QString::compare(a.value(c), b.value(c));
                                 if (d != 0)
                                     return d < 0;
                             }
                             return false;
                         });
    }
    definirLinhas(campos, linhas, colunas);
}

LinhaEscolha TFrmLista::linha(int i) const {
    LinhaEscolha r;
    // An out-of-range index returns an empty hash. escolhida() relies on this, passing -1 when the
    // grid has no current row.
    if (i < 0 || i >= linhas_.size())
        return r;
    for (int c = 0; c < campos_.size(); ++c)
        r.insert(campos_[c], linhas_[i].value(c));
    return r;
}

LinhaEscolha TFrmLista::escolhida() const {
    return linha(grade->currentIndex().isValid() ? grade->currentIndex().row() : -1);
}

// This is a linear scan that stops at the first match. When nothing matches, the current row is
// left unchanged and false is returned.
bool TFrmLista::selecionar(const std::function<bool(const LinhaEscolha&)>& predicado) {
    for (int i = 0; i < quantidade(); ++i)
        if (predicado(linha(i))) {
            grade->setCurrentIndex(modelo_->index(i, 0));
            return true;
        }
    return false;
}

QString TFrmLista::titulo() const {
    return PnTitulo->texto();
}

QString TFrmLista::tituloColuna(int coluna) const {
    return modelo_->headerData(coluna, Qt::Horizontal).toString();
}

namespace {

struct ListaFixa {
    const char* titulo;
    const char* colunaCodigo;
    std::vector<std::pair<const char*, const char*>> codigos;
};

// Tags 0 to 3 index the table in order: unit identifier, account type, account classification and
// extra-record type.
const ListaFixa& listaFixa(int tag) {
    static const ListaFixa listas[] = {
        {"   Identificador da Unidade Executora",
         "Identificador",
         {{"01", "Prefeitura Municipal"},
          {"02", "Câmara Municipal"},
          {"03", "Secretaria da Educação"},
          {"04", "Fundo Municipal"},
          {"05", "RPPS (Exceto Autarquia)"},
          {"06", "Autarquia (Exceto RPPS)"},
          {"07", "Autarquia (RPPS)"},
          {"08", "Fundação"},
          {"09", "Empresa Estatal Dependente"},
          {"10", "Empresa Estatal não Dependente"},
          {"11", "Consórcio"},
          {"12", "Outros"}}},
        {"   Tipo de Conta Bancária",
         "Tipo",
         {{"1", "Caixa"},
          {"2", "Banco Conta Movimento"},
          {"3", "Banco Conta Aplicação"},
          {"4", "Dep. Sentenças Judiciais"},
          {"5", "Dep. Judiciais de Restos à Pagar"},
          {"9", "Outros"}}},
        {"   Classificação de Conta Bancária",
         "Classif.",
         {{"1", "Poder Executivo"}, {"2", "Poder Legislativo"}, {"3", "RPPS"}, {"9", "Outros"}}},
        {"   Tipo de Ficha Extra",
         "Tipo",
         {{"1", "Restos à Pagar"},
          {"2", "Serviços da Dívida"},
          {"3", "Depósitos"},
          {"4", "Convênios"},
          {"5", "Débitos da Tesouraria"},
          {"6", "Outras Operações (Realizável)"},
          {"7", "Interferências Financeiras"}}},
    };
    // Tag desconhecida: lista vazia com o título de projeto
    static const ListaFixa vazia{"   Identificador", "Identificador", {}};
    // Any other tag, such as -1 or 4, gives the shared empty list, so carregar shows the title and
    // no rows.
    return tag >= 0 && tag < 4 ? listas[tag] : vazia;
}

} // namespace

TFrmLocIdentificador::TFrmLocIdentificador(int tag, QWidget* pai) : TFrmLista(pai) {
    // The tag is kept as a dynamic property and read back on each carregar, so a reload always
    // uses the current value.
    setProperty("Tag", tag);
}

void TFrmLocIdentificador::carregar() {
    const ListaFixa& l = listaFixa(property("Tag").toInt());
    PnTitulo->definirTexto(QString::fromUtf8(l.titulo));
    QList<QStringList> linhas;
    for (const auto& [codigo, descricao] : l.codigos)
        linhas << QStringList{QString::fromUtf8(codigo), QString::fromUtf8(descricao)};
    // The column field names are the same upper-case strings as the campos list, so IDENTIFICADOR
    // maps to index 0 and DESCRICAO to index 1.
    definirLinhas({QStringLiteral("IDENTIFICADOR"), QStringLiteral("DESCRICAO")}, linhas,
                  {{QStringLiteral("IDENTIFICADOR"), QString::fromUtf8(l.colunaCodigo), 0},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 309}});
}

} // namespace tceal
