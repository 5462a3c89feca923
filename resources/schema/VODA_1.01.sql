/*
  VODA.SQL versão 1.01
  Alteração: identificador do aparelho do portador
  Data: 27/01/2014
*/
set TERM ^ ;

ALTER TABLE USUARIO ADD NUMERO_IMEI VARCHAR(255)^

UPDATE VERSAO SET NUMERO = '1.01' WHERE ID = 10^		

set TERM ; ^

commit work;
