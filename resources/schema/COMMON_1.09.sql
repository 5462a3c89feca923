/*
  COMMON.SQL versão 1.09
  Alteração: texto do log de usuários ampliado; identificador da operação
  Data: 19/07/2010
*/
set TERM ^ ;

ALTER TABLE USUARIO_LOG ALTER LOG TYPE VARCHAR(2048)^
ALTER TABLE USUARIO_LOG ADD LOG_TOKEN VARCHAR(38)^

UPDATE VERSAO SET NUMERO = '1.09' WHERE ID = 1^

set TERM ; ^

commit work;
