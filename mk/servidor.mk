# Instalações em servidor: sobe o Firebird do Debian sem sistema de inicialização
# (scripts/servidor.sh), roda no build normal os testes do rótulo "servidor" com
# TCEAL_SERVIDOR definido e para o servidor mesmo quando eles falham.
.PHONY: test-servidor servidor-iniciar servidor-parar
TESTES_EXTRAS += test-servidor

# O script precisa de root (troca de usuário, senha do SYSDBA): sudo quando não se é.
SERVIDOR_SH := $(if $(filter 0,$(shell id -u)),,sudo )bash $(CURDIR)/scripts/servidor.sh

test-servidor: build
	@$(SERVIDOR_SH) iniciar || { $(SERVIDOR_SH) parar; exit 1; }; \
	cd $(BUILD) && TCEAL_SERVIDOR=localhost \
	  TCEAL_SERVIDOR_SENHA_SYSDBA=/etc/firebird/3.0/SYSDBA.password \
	  ctest -L servidor --no-tests=error --output-on-failure; rc=$$?; \
	$(SERVIDOR_SH) parar; exit $$rc

servidor-iniciar:
	@$(SERVIDOR_SH) iniciar

servidor-parar:
	@$(SERVIDOR_SH) parar
