#pragma once
// Uma pasta de remessa como o gerador a grava ("BIMrrAAAA" ou "ORC_INICIAL") e
// os seus arquivos, lidos só quando uma regra os pede.

#include "conferencia/LeitorSicap.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace tceal::conferencia {

struct IdentificacaoPasta {
    bool orcamento = false;
    int bimestre = 0;     // 1 a 6; 0 no orçamento
    int ano = 0;          // do nome no bimestre; do InfoRemessa.xml no orçamento
    QString nome() const; // "BIM032012" ou "ORC_INICIAL"
};

// Falso, com o motivo, quando o nome não é de uma pasta de remessa.
bool identificarPasta(const QString& nome, IdentificacaoPasta& id, QString& motivo);

class Pasta {
public:
    Pasta(const QString& caminho, const IdentificacaoPasta& id, const Leiautes& leiautes);

    const QString& caminho() const { return caminho_; }
    QString nome() const;
    IdentificacaoPasta id;

    // Leiautes dos arquivos que a referência da pasta exige, na ordem da remessa.
    const std::vector<const LeiauteArquivo*>& exigidos() const { return exigidos_; }
    bool exige(const QString& arquivo) const;
    // Nome do arquivo como está na pasta (comparado sem caixa); vazio quando falta.
    QString nomeReal(const QString& arquivo) const;
    // Arquivos da pasta que não são da remessa desta referência.
    QStringList outrosArquivos() const;

    // A tabela do arquivo, lida na primeira vez; nullptr quando o arquivo falta ou
    // não é da referência. ErroArquivo quando não se abre.
    const Tabela* tabela(const QString& arquivo);
    // Problemas de moldura da leitura do arquivo (vazio antes de lê-lo).
    const std::vector<ProblemaLeitura>& problemas(const QString& arquivo) const;

private:
    struct Lido {
        std::unique_ptr<Tabela> tabela;
        std::vector<ProblemaLeitura> problemas;
    };
    QString caminho_;
    std::vector<const LeiauteArquivo*> exigidos_;
    QHash<QString, QString> presentes_; // nome em minúsculas -> nome na pasta
    std::map<QString, Lido> lidos_;     // por nome em minúsculas
};

} // namespace tceal::conferencia
