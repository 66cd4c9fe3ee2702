# Sourced by the start-up benchmarks: two programs measured in pairs, alternately first, and the figures'
# summaries.

# interleaved_pairs <n> <first> <second>: runs the commands `first` and `second` (each prints its figures
# on one line) n times, the order switching each time, and prints "first's second's" for each pair in
# which both showed their frame; a pair in which either did not (no figures, or nan) is left out and counted.
interleaved_pairs() {
  local n=$1 first=$2 second=$3 a b
  for i in $(seq "$n"); do
    if ((i % 2)); then
      a=$($first); b=$($second)
    else
      b=$($second); a=$($first)
    fi
    case "$a $b" in
      *nan*|" "*|*" ") echo "pair $i left out: a side never showed its frame" >&2 ;;
      *) echo "$a $b" ;;
    esac
  done
}

# median, low and high of a column of numbers
summary() { sort -g | awk '{a[NR]=$1} END {printf "%.2f (%.2f to %.2f)", a[int((NR+1)/2)], a[1], a[NR]}'; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
