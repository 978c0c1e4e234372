-- Visão das liquidações e gatilhos.

-- Uma linha por liquidação de empenho e por anulação de liquidação
-- (VADEM negativo), chave PKEMP + NUMSUB, com data, valor com sinal,
-- histórico e descrição do documento (nota, recibo, diária...).
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) AS
SELECT S.PKEMP, S.NUMSUB, S.DATAE, S.VADEM, S.PRODU, S.DOC
FROM DESSUB S;

SET TERM ^ ;

-- O vínculo do TCE tem nove caracteres: grupo (4), subgrupo (2) e
-- desdobro (3). Cada parte é aparada e completada com zeros à esquerda,
-- para que um código digitado curto ('1') ocupe sua largura ('001').
CREATE TRIGGER TCEAL_VINCULO_BIU FOR TCEAL_VINCULO
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    NEW.VINCULO_TCE = LPAD(TRIM(NEW.GRUPO), 4, '0')
                   || LPAD(TRIM(NEW.SUBGRUPO), 2, '0')
                   || LPAD(TRIM(NEW.DESDOBRO), 3, '0');
END^

-- A janela de publicação não informa ID.
CREATE TRIGGER TCEAL_PUBL_BI FOR TCEAL_PUBL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL) THEN
        NEW.ID = NEXT VALUE FOR GEN_TCEAL_PUBL_ID;
END^

SET TERM ; ^
