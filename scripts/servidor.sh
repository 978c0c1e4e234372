#!/usr/bin/env bash
# Servidor Firebird 3.0 (SuperServer) do Debian em máquinas sem sistema de
# inicialização (CI, contêineres): o pacote instala mas não inicia o serviço.
#
#   scripts/servidor.sh iniciar   inicia o guardião como "firebird", espera a porta,
#                                 cria (ou acerta) o usuário XQVQOVA8 / mebt
#   scripts/servidor.sh parar     para só os processos que "iniciar" deixou anotados
#   scripts/servidor.sh estado    0 quando a porta responde
#   scripts/servidor.sh usuario   só cria (ou acerta) o usuário do módulo
#
# Precisa ser root (muda de usuário e lê a senha do SYSDBA). Variáveis:
# TCEAL_SERVIDOR_ESTADO (pasta dos pids anotados), TCEAL_SERVIDOR_ESPERA (segundos).
set -euo pipefail

CONF_DIR=/etc/firebird/3.0
SENHA_SYSDBA="$CONF_DIR/SYSDBA.password"
RUN_DIR=/run/firebird3.0
LOCK_DIR=/tmp/firebird
FBGUARD=/usr/sbin/fbguard
FBSERVER=/usr/sbin/firebird
PORTA=3050
ESTADO="${TCEAL_SERVIDOR_ESTADO:-/tmp/tceal-servidor}"
ESPERA="${TCEAL_SERVIDOR_ESPERA:-60}"
USUARIO=XQVQOVA8
SENHA=mebt

falha() {
  echo "servidor.sh: $*" >&2
  exit 1
}

exigir_root() {
  [ "$(id -u)" -eq 0 ] || falha "precisa ser executado como root"
}

porta_aberta() {
  (exec 3<>"/dev/tcp/127.0.0.1/$PORTA") 2>/dev/null
}

vivo() {
  [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null
}

# Executável de um processo, para não sinalizar um pid reaproveitado por outro programa.
executavel() {
  readlink "/proc/$1/exe" 2>/dev/null || true
}

senha_sysdba() {
  [ -r "$SENHA_SYSDBA" ] || falha "sem $SENHA_SYSDBA (o pacote firebird3.0-server está instalado?)"
  sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}[[:space:]]*$/\1/p' "$SENHA_SYSDBA" | head -n 1
}

# O usuário do módulo, pelo gerenciador de serviços (sem banco de apoio). Acerta a
# senha quando o usuário já existe: a instalação fica sempre no estado conhecido.
criar_usuario() {
  local senha
  senha="$(senha_sysdba)"
  [ -n "$senha" ] || falha "senha do SYSDBA vazia em $SENHA_SYSDBA"
  if ! fbsvcmgr localhost:service_mgr user SYSDBA password "$senha" \
      action_add_user sec_username "$USUARIO" sec_password "$SENHA" >/dev/null 2>&1; then
    fbsvcmgr localhost:service_mgr user SYSDBA password "$senha" \
      action_modify_user sec_username "$USUARIO" sec_password "$SENHA" >/dev/null ||
      falha "não foi possível criar o usuário $USUARIO"
  fi
}

iniciar() {
  exigir_root
  [ -x "$FBGUARD" ] && [ -x "$FBSERVER" ] || falha "instale o pacote firebird3.0-server"
  if [ -f "$ESTADO/guardiao.pid" ] && vivo "$(cat "$ESTADO/guardiao.pid")"; then
    echo "servidor já iniciado por este script"
    criar_usuario
    return
  fi
  if porta_aberta; then
    # outro servidor (o do sistema, por exemplo): usa-se, mas não se anota nem se para
    echo "porta $PORTA já atende; usando o servidor existente"
    criar_usuario
    return
  fi

  # Pasta de execução e pasta das travas do motor, do usuário firebird. O motor
  # embutido, rodado como root pelos testes, pode ter deixado travas de root ali;
  # um serviço iniciado pela instalação do pacote deixa o fb_guard de root.
  install -d -o firebird -g firebird -m 0770 "$RUN_DIR"
  install -d -o firebird -g firebird -m 0770 "$LOCK_DIR"
  chown -R firebird:firebird "$RUN_DIR" "$LOCK_DIR"
  mkdir -p "$ESTADO"
  local pidfile="$RUN_DIR/tceal-firebird.pid"
  rm -f "$pidfile" "$ESTADO"/*.pid

  runuser -u firebird -- "$FBGUARD" -daemon -forever -pidfile "$pidfile"

  # o pidfile traz o processo do servidor; o guardião é o pai dele. Anotados
  # assim que aparecem, para que "parar" os encontre mesmo se a espera falhar.
  local i=0 servidor guardiao
  until [ -s "$pidfile" ]; do
    i=$((i + 1))
    [ "$i" -le $((ESPERA * 5)) ] || falha "o guardião não gravou $pidfile"
    sleep 0.2
  done
  servidor="$(cat "$pidfile")"
  guardiao="$(awk '/^PPid:/ {print $2}' "/proc/$servidor/status" 2>/dev/null || true)"
  echo "$servidor" >"$ESTADO/servidor.pid"
  [ "$(executavel "$guardiao")" = "$FBGUARD" ] || falha "guardião não encontrado (pid $guardiao)"
  echo "$guardiao" >"$ESTADO/guardiao.pid"
  i=0
  until porta_aberta; do
    i=$((i + 1))
    [ "$i" -le $((ESPERA * 5)) ] || falha "a porta $PORTA não abriu em ${ESPERA}s"
    sleep 0.2
  done
  criar_usuario
  echo "servidor Firebird em localhost:$PORTA (guardião $guardiao, servidor $servidor)"
}

# Termina um pid anotado, se ainda for o programa esperado; espera até sair.
terminar() {
  local pid="$1" exe="$2" i=0
  vivo "$pid" || return 0
  [ "$(executavel "$pid")" = "$exe" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  while vivo "$pid"; do
    i=$((i + 1))
    if [ "$i" -gt 75 ]; then
      kill -KILL "$pid" 2>/dev/null || true
      break
    fi
    sleep 0.2
  done
}

parar() {
  exigir_root
  # primeiro o guardião (senão ele reinicia o servidor), depois o servidor
  if [ -f "$ESTADO/guardiao.pid" ]; then
    terminar "$(cat "$ESTADO/guardiao.pid")" "$FBGUARD"
  fi
  if [ -f "$ESTADO/servidor.pid" ]; then
    terminar "$(cat "$ESTADO/servidor.pid")" "$FBSERVER"
  fi
  rm -f "$ESTADO/guardiao.pid" "$ESTADO/servidor.pid" "$RUN_DIR/tceal-firebird.pid"
}

case "${1:-}" in
  iniciar) iniciar ;;
  parar) parar ;;
  estado) porta_aberta ;;
  usuario) exigir_root && criar_usuario ;;
  *)
    echo "uso: $0 iniciar|parar|estado|usuario" >&2
    exit 2
    ;;
esac
