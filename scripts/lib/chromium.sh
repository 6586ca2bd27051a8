# Sourced: install_chromium LABEL installs what drives headless Chromium for
# the web tests and scripts/measure_web.sh: Debian's chromium, and
# puppeteer-core from npm (once, beside the web build's libraries in their
# cache; it downloads no browser). It exports PUPPETEER_CORE, the module
# that tests/web/web_page.mjs, the one launcher of both, imports.
source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"

install_chromium() {
  local dir=${READMEINTRO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/readme-intro-web}/node
  install_missing "$1" chromium
  install_node_package "$dir" puppeteer-core@24
  export PUPPETEER_CORE=$dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js
}
