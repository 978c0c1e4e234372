#!/usr/bin/env bash
# Instala os pacotes Debian que faltam para compilar, testar e rodar o módulo.
set -euo pipefail

PACOTES=(
  build-essential cmake make pkg-config
  qt6-base-dev libgl-dev
  firebird3.0-server-core firebird3.0-utils libfbclient2 firebird-dev
  clang-format clang libclang-rt-14-dev libbenchmark-dev
  fonts-dejavu-core poppler-utils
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
if ! $SUDO apt-get install -y --no-install-recommends "${faltando[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${faltando[@]}"
fi
