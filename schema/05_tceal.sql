-- Classificação de vínculos do TCE/AL (grupo, subgrupo, desdobro) e
-- declarações de publicação do RGF e do RREO.
-- TCE 'S' marca linha definida pelo tribunal, 'N' criada pelo órgão;
-- DESDOBRA 'N' proíbe desdobrar o grupo ou subgrupo.

CREATE TABLE TCEAL_GRUPO (
    GRUPO VARCHAR(4) NOT NULL,
    DESCRICAO VARCHAR(255),
    TCE CHAR(1),
    DESDOBRA CHAR(1),
    CONSTRAINT PK_TCEAL_GRUPO PRIMARY KEY (GRUPO)
);

-- O nome FK_TCEAL_SUBGRUPO aparece na mensagem de erro traduzida.
CREATE TABLE TCEAL_SUBGRUPO (
    GRUPO VARCHAR(4) NOT NULL,
    SUBGRUPO VARCHAR(2) NOT NULL,
    DESCRICAO VARCHAR(255),
    TCE CHAR(1),
    DESDOBRA CHAR(1),
    CONSTRAINT PK_TCEAL_SUBGRUPO PRIMARY KEY (GRUPO, SUBGRUPO),
    CONSTRAINT FK_TCEAL_SUBGRUPO FOREIGN KEY (GRUPO) REFERENCES TCEAL_GRUPO (GRUPO)
);

-- Desdobros. VINCULO_TCE é composto por gatilho (grupo, subgrupo,
-- desdobro); TIPO guarda '01 - Federal', '02 - Estadual' ou '03 - Municipal'.
CREATE TABLE TCEAL_VINCULO (
    GRUPO VARCHAR(4) NOT NULL,
    SUBGRUPO VARCHAR(2) NOT NULL,
    DESDOBRO VARCHAR(3) NOT NULL,
    DESCRICAO VARCHAR(150),
    FINALIDADE VARCHAR(255),
    TIPO VARCHAR(20),
    VINCULO_TCE VARCHAR(9),
    TCE CHAR(1),
    CONSTRAINT PK_TCEAL_VINCULO PRIMARY KEY (GRUPO, SUBGRUPO, DESDOBRO),
    CONSTRAINT FK_TCEAL_VINCULO FOREIGN KEY (GRUPO, SUBGRUPO) REFERENCES TCEAL_SUBGRUPO (GRUPO, SUBGRUPO)
);

-- Único: dois desdobros que comporiam o mesmo vínculo (por exemplo '1' e
-- '001') são recusados; o erro cita "unique index", que a tradução reconhece.
CREATE UNIQUE INDEX UX_TCEAL_VINCULO_TCE ON TCEAL_VINCULO (VINCULO_TCE);

-- Declarações de publicação. Não há chave natural: a janela aceita duas
-- declarações do mesmo tipo, bimestre e exercício e ambas são remetidas;
-- ID vem do gerador pelo gatilho de inclusão. BIMESTRE é '1' a '6'.
CREATE TABLE TCEAL_PUBL (
    ID INTEGER NOT NULL,
    TIPO VARCHAR(4) NOT NULL,
    BIMESTRE VARCHAR(1) NOT NULL,
    EXERCICIO VARCHAR(4) NOT NULL,
    LOCAL VARCHAR(255),
    DATA DATE,
    TEXTO BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_TCEAL_PUBL PRIMARY KEY (ID)
);

CREATE INDEX IX_TCEAL_PUBL_BIMESTRE ON TCEAL_PUBL (EXERCICIO, BIMESTRE, TIPO);

CREATE SEQUENCE GEN_TCEAL_PUBL_ID;
