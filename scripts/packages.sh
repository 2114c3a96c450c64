# Sourced by the scripts that need Debian packages beyond the build's own
# (run as root): installs those of the named packages that are not installed yet.
#   . scripts/packages.sh; ensure_packages chromium npm
ensure_packages() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # The package lists of a fresh machine may be missing or old.
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The same for programs that may come from elsewhere than Debian's package
# (a node with its own npm, say): each COMMAND:PACKAGE pair installs PACKAGE
# only when COMMAND is not found.
#   ensure_commands em++:emscripten node:nodejs
ensure_commands() {
  local pair packages=()
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null || packages+=("${pair#*:}")
  done
  [ ${#packages[@]} -eq 0 ] || ensure_packages "${packages[@]}"
}
