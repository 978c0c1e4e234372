#!/usr/bin/env bash
# Instala os pacotes Debian que faltam para compilar, testar e rodar o módulo.
set -euo pipefail

PACOTES=(
  build-essential cmake make pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  firebird3.0-server-core firebird3.0-utils libfbclient2 firebird-dev
  firebird3.0-server
  clang-format clang libclang-rt-14-dev libbenchmark-dev valgrind
  fonts-dejavu-core poppler-utils python3
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltando+=("$p")
  fi
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando pacotes que faltam: ${faltando[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Sem sistema de inicialização (CI, contêiner) o pacote do servidor não deve tentar
# iniciar o serviço na instalação: quem o inicia é scripts/servidor.sh.
if [ ! -d /run/systemd/system ] && [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod 0755 /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
if ! $SUDO apt-get install -y --no-install-recommends "${faltando[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${faltando[@]}"
fi
