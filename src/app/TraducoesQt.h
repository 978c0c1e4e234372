#pragma once
// Traduções portuguesas do próprio Qt (pacote qt6-translations-l10n): os
// diálogos de arquivo e de impressão, a prévia do relatório e os botões padrão
// falam português.

class QCoreApplication;

namespace tceal {

// Instala na aplicação a tradução do Qt para pt_BR (ou pt). Falso quando nenhum
// arquivo de tradução foi achado: o programa segue com os textos do Qt em inglês.
bool carregarTraducoesQt(QCoreApplication& app);

} // namespace tceal
