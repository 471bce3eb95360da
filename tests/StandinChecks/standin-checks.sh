#!/usr/bin/env bash
# Checks of the stand-in modules' outputs with Linux tools.
# "produce" makes every output in one Wine run; the other steps read them:
# standin-checks.sh STEP OUTPUT-FOLDER SOURCE-ROOT [PROGRAM-FOLDER]
set -euo pipefail
step=$1 out=$2 root=$3
data="$root/tests/data"
pictures=(png:504 gif:512 bmp:513 jpg:521)
# The pictures of tests/data/Standins/parsed.html, in the page's order.
parsed_pictures=(noise.png transparent-interlaced.gif palette8.bmp ../small.jpg)
# More pictures, each through one conversion that keeps every pixel: source, filter in, filter out,
# the extension written. Bitmaps of every depth and header, a GIF with transparency and
# interlacing, and pictures large enough for the GIF coder to fill its table.
extra_pictures() {
    local bmp
    for bmp in "$data"/Standins/*.bmp; do
        printf '%s 513 504 png\n' "$bmp"
    done
    printf '%s 512 504 png\n' "$data/Standins/transparent-interlaced.gif" "$data/Standins/noise.gif"
    printf '%s 504 512 gif\n' "$data/Standins/noise.png"
}

fail() { printf 'standin-checks %s: %s\n' "$step" "$*" >&2; exit 1; }
win() { printf 'Z:%s' "$1"; }
# Text without any white space: the tools lay out paragraphs, tables and pictures differently.
squeezed() { tr -d '[:space:]'; }
contains() { grep -qF -- "$2" "$1" || fail "$1 lacks \"$2\""; }

produce() {
    local bin=$1 commands=()
    rm -rf "$out" && mkdir -p "$out"
    commands+=(export doc "$(win "$data/Standins/document.icf")" "$(win "$out/document.doc")")
    commands+=(export txt "$(win "$data/Standins/document.icf")" "$(win "$out/document.txt")")
    commands+=(document "$(win "$data/Standins/parsed.html")" "$(win "$out/parsed")" "${parsed_pictures[@]}" ";")
    for rtf in "$data"/Standins/*.rtf; do
        local name; name=$(basename "$rtf" .rtf)
        commands+=(import "$(win "$rtf")" "$(win "$out/$name.icf")")
        commands+=(export txt "$(win "$out/$name.icf")" "$(win "$out/$name.txt")")
    done
    for from in "${pictures[@]}"; do
        commands+=(picture "G${from#*:}f32w.dll" "$(win "$data/small.${from%:*}")" "$(win "$out/${from%:*}.mgf")")
        for to in "${pictures[@]}"; do
            commands+=(picture "G${to#*:}t32w.dll" "$(win "$out/${from%:*}.mgf")" "$(win "$out/${from%:*}-to.${to%:*}")")
        done
    done
    local source in to extension
    while read -r source in to extension; do
        local name; name=$(basename "$source")
        commands+=(picture "G${in}f32w.dll" "$(win "$source")" "$(win "$out/$name.mgf")")
        commands+=(picture "G${to}t32w.dll" "$(win "$out/$name.mgf")" "$(win "$out/$name-to.$extension")")
    done < <(extra_pictures)
    "$root/scripts/wine-run" "$bin/StandinsRun.exe" "${commands[@]}" </dev/null
}

# unrtf and catdoc read the "doc" export's text.
doc_text() {
    unrtf --text "$out/document.doc" 2>/dev/null | iconv -f latin1 -t utf-8 >"$out/unrtf.txt"
    catdoc -d utf-8 "$out/document.doc" >"$out/catdoc.txt"
    for text in "$out/unrtf.txt" "$out/catdoc.txt"; do
        for part in "Café bold centred" "Right aligned" "tabbed naïve" "Cell one"; do
            contains "$text" "$part"
        done
    done
}

# The office suite, headless with its profile in the build folder, turns the "doc" export into
# text, and into HTML that keeps the bold run and the centred paragraph.
office() {
    local profile="file://$out/soffice-profile"
    run() {
        timeout 120 soffice -env:UserInstallation="$profile" --headless --convert-to "$1" --outdir "$2" \
            "$out/document.doc" >/dev/null 2>&1 || fail "soffice --convert-to $1 failed"
    }
    run "txt:Text (encoded):UTF8" "$out/soffice-text"
    run html "$out/soffice-html"
    contains "$out/soffice-text/document.txt" "Café bold centred"
    contains "$out/soffice-text/document.txt" "Right aligned"
    local html="$out/soffice-html/document.html"
    grep -qiE '<b>bold</b>|font-weight: ?bold[^>]*>bold<' "$html" || fail "$html lost the bold run"
    perl -0 -ne 'exit !m{<p[^>]*(?:align="center"|text-align:\s*center)[^>]*>(?:(?!</p>).)*Caf}si' "$html" ||
        fail "$html lost the centring"
}

# Our import's text of each RTF fixture is catdoc's, white space aside; catdoc's characters
# beyond code page 1252 become "?" as in our text export.
rtf_text() {
    for rtf in "$data"/Standins/*.rtf; do
        local name; name=$(basename "$rtf" .rtf)
        local ours theirs
        ours=$(iconv -f cp1252 -t utf-8 "$out/$name.txt" | squeezed)
        theirs=$(catdoc -d utf-8 "$rtf" | iconv -f utf-8 -t cp1252//TRANSLIT | iconv -f cp1252 -t utf-8 | squeezed)
        [ "$ours" = "$theirs" ] || fail "$name: our text \"$ours\" differs from catdoc's \"$theirs\""
    done
}

# The parsed page: each picture's size record (export size, then the converted picture's size, in
# twips) is the picture's size in pixels as identify reads it; the "doc" export reads back through
# catdoc and the "txt" export holds the paragraphs.
parsed() {
    local sizes; sizes=$(/usr/bin/python3 - "$out/parsed.icf" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
for record in data.split(b'\x1b\x1d')[1:]:
    if record.startswith(b'PDS'):
        fields = [int(f) // 20 for f in record[3:].split(b'\x1e')[0].split(b'\x1f')[:-1]]
        print('%dx%d %dx%d' % tuple(fields[4:8]))
PY
)
    local expected="" picture
    for picture in "${parsed_pictures[@]}"; do
        local size; size=$(identify -format '%wx%h' "$data/Standins/$picture")
        expected+="$size $size"$'\n'
    done
    [ "$sizes"$'\n' = "$expected" ] || fail "the size records \"$sizes\" are not identify's \"$expected\""
    catdoc -d utf-8 "$out/parsed.doc" >"$out/parsed-catdoc.txt"
    iconv -f cp1252 -t utf-8 "$out/parsed.txt" >"$out/parsed-utf8.txt"
    for text in "$out/parsed-catdoc.txt" "$out/parsed-utf8.txt"; do
        for part in "Café au lait" "Pictures of every kind:" "Last paragraph"; do
            contains "$text" "$part"
        done
    done
}

# Every format to mgf and back to every format: sizes kept, lossless pairs exact, JPEG close.
pictures() {
    for from in "${pictures[@]}"; do
        local source="$data/small.${from%:*}" size
        size=$(identify -format '%wx%h' "$source")
        for to in "${pictures[@]}"; do
            local target="$out/${from%:*}-to.${to%:*}"
            [ "$(identify -format '%wx%h' "$target")" = "$size" ] || fail "$target is not $size"
            if [ "${from%:*}" = jpg ] || [ "${to%:*}" = jpg ]; then
                local psnr; psnr=$(compare -metric PSNR "$source" "$target" null: 2>&1 || true)
                awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p + 0 >= 25) }' || fail "$target: PSNR $psnr"
            else
                local ae; ae=$(compare -metric AE "$source" "$target" null: 2>&1 || true)
                [ "$ae" = 0 ] || fail "$target differs from $source in $ae pixels"
            fi
        done
    done
    local source in to extension
    while read -r source in to extension; do
        local target; target="$out/$(basename "$source")-to.$extension"
        local ae; ae=$(compare -metric AE "$source" "$target" null: 2>&1 || true)
        [ "$ae" = 0 ] || fail "$target differs from $source in $ae pixels"
    done < <(extra_pictures)
}

case "$step" in
produce) produce "$4" ;;
doc-text) doc_text ;;
office) office ;;
rtf-text) rtf_text ;;
pictures) pictures ;;
parsed) parsed ;;
*) fail "unknown step" ;;
esac
