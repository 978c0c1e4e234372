-- Plano de contas do TCE e diário em contas do TCE.

-- Plano do TCE. N1..N10 guardam o código do ancestral em cada nível; a
-- conta de nível k tem BALCO = Nk e repete o próprio código nos níveis
-- abaixo. VARCHAR: o recálculo das metas tira zeros à direita do código
-- e brancos de preenchimento impediriam isso. TIPO 'S' sintética, 'A'
-- analítica; GRUPO é o sistema contábil; D_C o lado natural da conta.
CREATE TABLE CONPLA_TCE (
    BALCO VARCHAR(20) NOT NULL,
    TITCO VARCHAR(300),
    TIPO CHAR(1),
    GRUPO VARCHAR(1),
    D_C CHAR(1),
    N1 VARCHAR(20),
    N2 VARCHAR(20),
    N3 VARCHAR(20),
    N4 VARCHAR(20),
    N5 VARCHAR(20),
    N6 VARCHAR(20),
    N7 VARCHAR(20),
    N8 VARCHAR(20),
    N9 VARCHAR(20),
    N10 VARCHAR(20),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Os balancetes somam subárvores comparando a coluna de cada nível.
CREATE INDEX IX_CONPLA_TCE_N1 ON CONPLA_TCE (N1);
CREATE INDEX IX_CONPLA_TCE_N2 ON CONPLA_TCE (N2);
CREATE INDEX IX_CONPLA_TCE_N3 ON CONPLA_TCE (N3);
CREATE INDEX IX_CONPLA_TCE_N4 ON CONPLA_TCE (N4);
CREATE INDEX IX_CONPLA_TCE_N5 ON CONPLA_TCE (N5);
CREATE INDEX IX_CONPLA_TCE_N6 ON CONPLA_TCE (N6);
CREATE INDEX IX_CONPLA_TCE_N7 ON CONPLA_TCE (N7);
CREATE INDEX IX_CONPLA_TCE_N8 ON CONPLA_TCE (N8);
CREATE INDEX IX_CONPLA_TCE_N9 ON CONPLA_TCE (N9);
CREATE INDEX IX_CONPLA_TCE_N10 ON CONPLA_TCE (N10);

-- Diário em contas do TCE. IE é o tipo do lançamento (até 1 abertura,
-- 2 a 30 do exercício, acima de 30 fora dos balancetes); UG a unidade
-- contábil (entidade). Sem chave estrangeira para o plano: as checagens
-- de consistência leem o diário sozinho, como a suíte o grava.
CREATE TABLE CONDIA_TCE (
    NLANC INTEGER NOT NULL,
    DATAE DATE,
    BALCO VARCHAR(20),
    DEBIT NUMERIC(15, 2),
    CREDI NUMERIC(15, 2),
    IE SMALLINT,
    UG INTEGER,
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (NLANC)
);

CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
CREATE INDEX IX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IX_CONDIA_TCE_UG ON CONDIA_TCE (UG, IE);
