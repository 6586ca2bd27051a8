# Sourced: RELEASE_FILES, the release's file names in the program's order
# (the readme, the picture, the module), read from their one home,
# app/release_files.h; SAMPLE_FILES, the same in data/.
release_files_header="$(dirname "${BASH_SOURCE[0]}")/../../app/release_files.h"
mapfile -t RELEASE_FILES < <(sed -n 's/^constexpr const char\* [A-Z_]*_FILE = "\([^"]*\)";$/\1/p' "$release_files_header")
[ "${#RELEASE_FILES[@]}" -eq 3 ] || { echo "app/release_files.h names ${#RELEASE_FILES[@]} files, not three" >&2; return 1; }
SAMPLE_FILES=("${RELEASE_FILES[@]/#/data/}")
