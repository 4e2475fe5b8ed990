#!/usr/bin/env bash
# prune against the standard tools doing the same job on the same files, at
# 10 MB and 50 MB, side by side; then prune's own floor (read, decode, encode,
# write) against cat, and the commands no standard tool does against that
# floor. Exits non-zero when a target is missed.
#
# bench/prune_vs_tools.sh PATH/TO/prune
set -euo pipefail
prune=${1:?usage: prune_vs_tools.sh PATH/TO/prune}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

make_input() { # kind size-in-MB
    local line
    case $1 in
        markup) line='<p>The <b>quick</b>	brown fox  jumps over the <a href="x">lazy</a> dog.</p>' ;;
        mail) line='> > On Monday someone wrote:	please  bring the notes -> room 4.' ;;
        prose) line='The quick brown fox jumps over the lazy dog, and  then rests a while.' ;;
        typography) line='“It’s done,” she said — at 9–10 a.m.… a co­operative ‘plain’ line.' ;;
        hyphenated) line='The committee agreed at its meeting in March to co-
operate with the regional bodies, which had asked for it, and to
publish the minutes of each session within a week, so that inde-
pendent observers could follow its work; it kept to this for ex-
cellent reasons, and the bodies said they would cooperate as well.' ;;
    esac
    (set +o pipefail; yes "$line" | head -c "$(($2 * 1000 * 1000))" > "$work/$1-$2.txt")
}

# The best of three wall-clock runs of a command reading FILE on its standard
# input, in seconds.
best() { # command file
    local best=999 start end
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        bash -c "$1" < "$2" > /dev/null
        end=$(date +%s.%N)
        best=$(awk -v t="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" -v b="$best" \
            'BEGIN { print (t < b) ? t : b }')
    done
    printf '%.3f' "$best"
}

failed=0
check() { # description condition
    if awk "BEGIN { exit !($2) }"; then echo "    ok: $1"; else echo "    MISSED: $1"; failed=1; fi
}

for size in 10 50; do
    for kind in markup mail prose; do make_input "$kind" "$size"; done
done
for kind in typography hyphenated; do make_input "$kind" 10; done

printf '%-18s %5s %10s %10s   %s\n' command MB prune tool tool
declare -A at10
row() { # name kind limit-factor prune-args tool-pipeline tool-name
    local name=$1 kind=$2 factor=$3 args=$4 tool=$5 toolname=$6
    for size in 10 50; do
        local file="$work/$kind-$size.txt"
        local p t
        p=$(best "'$prune' $args" "$file")
        t=$(best "$tool" "$file")
        printf '%-18s %5s %9ss %9ss   %s\n' "$name" "$size" "$p" "$t" "$toolname"
        check "$name at $size MB within $factor x the tool" "$p <= $factor * $t"
        if [ "$size" = 10 ]; then at10[$name]=$p; else
            check "$name linear: 50 MB within 10 x 10 MB" "$p <= 10 * ${at10[$name]} + 0.05"
        fi
    done
}

row email-format mail 2 "email-format" \
    "tr -d '>' | tr '\r\n\t' '   ' | tr -s ' '" "tr -d '>' | tr '\\r\\n\\t' '   ' | tr -s ' '"
row web-format markup 1 "web-format" \
    "sed 's/<[^>]*>//g' | tr '\r\n\t' '   ' | tr -s ' '" "sed 's/<[^>]*>//g' | tr ... | tr -s ' '"
row remove-tags markup 1 "remove-tags" "sed 's/<[^>]*>//g'" "sed 's/<[^>]*>//g'"
row wrap prose 1 "wrap --width 60" "fmt -w 60" "fmt -w 60"
row "case upper" prose 1 "case --mode upper" "sed 's/.*/\U&/'" "sed 's/.*/\\U&/'"
row replace prose 1 "replace --find '  ' --with ' '" "sed 's/  */ /g'" "sed 's/  */ /g'"

echo
printf '%-18s %5s %10s %10s\n' floor MB prune cat
for size in 10 50; do
    file="$work/prose-$size.txt"
    p=$(best "'$prune' remove" "$file")
    c=$(best "cat" "$file")
    printf '%-18s %5s %9ss %9ss\n' "remove, no option" "$size" "$p" "$c"
done

# No standard tool does these; each is held to prune's own floor on the same
# file: reading, decoding, encoding and writing it with no change.
echo
printf '%-18s %5s %10s %10s\n' command MB prune floor
floor_row() { # name kind prune-args
    local file="$work/$2-10.txt" p f
    p=$(best "'$prune' $3" "$file")
    f=$(best "'$prune' remove" "$file")
    printf '%-18s %5s %9ss %9ss\n' "$1" 10 "$p" "$f"
    check "$1 at 10 MB within 3 x prune's floor" "$p <= 3 * $f"
}
floor_row rewrap mail "rewrap --width 72"
floor_row straighten typography straighten
floor_row dehyphenate hyphenated dehyphenate
exit $failed
