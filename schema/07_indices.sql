-- Índices de que as consultas da remessa precisam para não crescerem mais que
-- o diário. Esta é a lista única: o banco de demonstração os cria por aqui e
-- "tceal-cli indices" confere e cria numa instalação os que faltam.
-- Um comando por índice, na forma CREATE INDEX nome ON tabela (colunas).

-- Balancete de verificação: cada conta soma os lançamentos das contas abaixo
-- dela. Sem este índice cada conta varre todos os lançamentos da unidade
-- (UG, IE), e o custo vira contas x diário; com ele, só os da própria conta.
CREATE INDEX IX_CONDIA_TCE_BALCO_UG ON CONDIA_TCE (BALCO, UG, IE);
