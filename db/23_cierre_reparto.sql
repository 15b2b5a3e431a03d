-- ---------------------------------------------------------------------------------------
-- Settlement control: the article type of a voucher line and the family of an article
-- ---------------------------------------------------------------------------------------

ALTER TABLE V_MV_CPTEINSUMOS ADD COLUMN IDTIPO CHAR(4) COLLATE QV;
ALTER TABLE V_MA_ARTICULOS ADD COLUMN IDFAMILIA VARCHAR(10) COLLATE QV;
