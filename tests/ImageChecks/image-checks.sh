#!/usr/bin/env bash
# The picture readers and the GIF writer beside an independent decoder (Pillow, and ImageMagick for CMYK).
# "produce" writes the corpus and decodes it in one Wine run; "check" compares the outputs:
# image-checks.sh STEP OUTPUT-FOLDER SOURCE-ROOT [PROGRAM-FOLDER]
set -euo pipefail
step=$1 out=$2 root=$3
# Debian's python3, which has Pillow, whatever python3 comes first on PATH.
python=/usr/bin/python3
checks="$root/tests/ImageChecks/check-pictures.py"

case "$step" in
produce)
    rm -rf "$out" && mkdir -p "$out/out"
    "$python" "$root/tests/data/Images/make-pictures.py" --corpus "$out"
    "$python" "$checks" jobs "$out" "$out/jobs.txt" Z:
    "$root/scripts/wine-run" "$4/ImagesRun.exe" "Z:$out/jobs.txt" </dev/null
    ;;
check) "$python" "$checks" check "$out" ;;
*) printf 'image-checks: unknown step %s\n' "$step" >&2; exit 1 ;;
esac
