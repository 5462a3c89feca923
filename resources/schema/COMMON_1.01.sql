/*
  COMMON.SQL versão 1.01
  Alteração: cliente optante pelo Simples
  Data: 02/06/2004
*/
set TERM ^ ;

ALTER TABLE CLIENTE ADD SIMPLES VARCHAR(1)^

UPDATE VERSAO SET NUMERO = '1.01' WHERE ID = 1^

set TERM ; ^

commit work;
