# Sourced by the scripts: a build folder made by another generator (an older checkout used
# make) cannot be configured again with the presets' Ninja, so it is set aside first.
fs_fresh_build_dir() {
  local dir="build/$1"
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    echo "build/$1 was made by another generator; starting it afresh"
    rm -rf "$dir"
  fi
}
