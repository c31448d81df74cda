#!/usr/bin/env bash
# The product folders stand on each other from the ground up, with no arrow back up and no
# circle: a file may include only headers of its own folder and of the folders it stands on.
# The windows show what the engines decide: no file of app/ includes the command library.
# Prints each include that breaks this and fails; silent and 0 when the layers hold.
# usage: autotests/layers.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each folder and the folders it may take from (besides itself).
declare -A stands_on=(
    [program]=""
    [encoding]=""
    [link]="encoding"
    [commands]="link encoding"
    [reporting]="link encoding"
    [engine]="reporting link encoding"
    [devicetests]="engine reporting commands link encoding"
    [service]="engine reporting commands link encoding"
    [emulator]="encoding program"
)

# Which folder a header's name belongs to.
declare -A owner=()
for folder in program encoding link commands reporting engine devicetests service emulator app tools; do
    while IFS= read -r header; do
        name=${header##*/}
        [[ -z ${owner[$name]:-} ]] && owner[$name]=$folder
    done < <(find "$folder" -name '*.h' -o -name '*.h.in')
done

broken=0
for folder in "${!stands_on[@]}"; do
    allowed=" $folder ${stands_on[$folder]} "
    while IFS=: read -r file included; do
        name=${included##*/}
        home=${owner[$name]:-}
        [[ -z $home || $allowed == *" $home "* ]] && continue
        echo "$file includes $included from $home/, which $folder/ does not stand on"
        broken=1
    done < <(grep -rHo --include='*.cpp' --include='*.h' '^#include "[^"]*"' "$folder" |
                 sed 's/#include "\(.*\)"/\1/')
done
while IFS=: read -r file included; do
    echo "$file includes $included: the windows reach the printer only through the engines"
    broken=1
done < <(grep -rHo --include='*.cpp' --include='*.h' '^#include "\(Commands\|Send\)\.h"' app |
             sed 's/#include "\(.*\)"/\1/')
exit "$broken"
