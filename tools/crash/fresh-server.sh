# Sourced by tools/crash-saves and tools/concurrent-edits with the name of a folder in build/: a new private server
# there with a database of twenty acts and their calculations, stopped when the script ends. Sets build, folder, server and driver.
build=$(tools/build tavo-crash tavodb)
folder=$build/$1
# A second run would remove the folder under the first.
exec 8>"$folder.lock"
flock -n 8 || { echo "$folder is in use by another run" >&2; exit 2; }
tools/private-server stop "$folder" 2>/dev/null || true
rm -rf "$folder"
mkdir -m 700 "$folder"
od -An -N12 -tx1 /dev/urandom | tr -d ' ' >"$folder/password"
tools/private-server password "$folder" <"$folder/password"
trap 'tools/private-server stop "$folder"' EXIT
server=$(tools/private-server start "$folder")
driver=("$build/bin/tavo-crash" "$server" "$folder")
"${driver[@]}" prepare
