# Sourced: install_browsers LABEL [ENGINE...] installs what drives the
# browser engines of the web tests (tests/web/engines.mjs), all of them or
# those named, for the web tests and the measuring scripts: Debian's
# chromium, firefox-esr, and WebKitGTK's WebDriver with its MiniBrowser (and
# Xvfb, which it draws in), and from npm, once, beside the web build's
# libraries in their cache, puppeteer-core, selenium-webdriver (its last
# release for Node.js 20) and pngjs; none of them downloads a browser. It
# exports INTRO_WEB_MODULES, the folder whose node_modules hold the three.
source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/source_build.sh"

install_browsers() {
  local label=$1 dir
  dir=$(cache_folder web)/node
  shift
  local engines=("$@") packages=() engine
  [ ${#engines[@]} -gt 0 ] || engines=(chromium firefox webkit)
  for engine in "${engines[@]}"; do
    case "$engine" in
      chromium) packages+=(chromium) ;;
      firefox) packages+=(firefox-esr) ;;
      webkit) packages+=(webkit2gtk-driver xvfb) ;;
      *) echo "install_browsers: no engine $engine" >&2; return 2 ;;
    esac
  done
  install_missing "$label" "${packages[@]}"
  install_node_package "$dir" puppeteer-core@24
  install_node_package "$dir" selenium-webdriver@4.46
  install_node_package "$dir" pngjs@7
  export INTRO_WEB_MODULES=$dir
}
