#!/bin/sh
# The fixed step must step alike on every machine, so the simulation's object files may not call the C library's
# transcendental functions, whose last bits differ between library versions (Mathf has our own). sqrt, floor, fabs
# and the like are exactly rounded and allowed.
# Usage: no_libm_in_simulation.sh OBJECT... ; fails naming each object and the symbol it references.
set -u
if [ "$#" -eq 0 ]; then
    echo "no object files given" >&2
    exit 2
fi
banned='sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh'
banned="$banned|exp|exp2|exp10|expm1|pow|log|log2|log10|log1p|cbrt|hypot"
status=0
checked=0
for object in "$@"; do
    if [ ! -f "$object" ]; then
        echo "missing object file: $object" >&2
        status=1
        continue
    fi
    symbols=$(nm -u "$object") || { echo "nm failed on $object" >&2; status=1; continue; }
    checked=$((checked + 1))
    # Plain, float and long double names, and the glibc *_finite entry points.
    found=$(printf '%s\n' "$symbols" | awk '{print $NF}' | sed 's/@.*//' |
            grep -E "^(__)?($banned)[fl]?(_finite)?$" | sort -u)
    for symbol in $found; do
        echo "$object references $symbol"
        status=1
    done
done
[ "$status" -eq 0 ] && echo "$checked object files reference no C-library transcendental function"
exit $status
