#!/usr/bin/env bash
# Builds the Debian package build/qubrin_VERSION_ARCH.deb with CPack: the two programs built for
# release (no test suites, no benchmarks) in a build folder of their own, build/package, with
# Debian's compiler and hardening flags, stripped, and everything they install under /usr.
# Install it with: apt-get install ./build/qubrin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh packaging

# The flags that Debian builds its own packages with, their -O2 included (the release type adds
# only NDEBUG); CMake does not read CPPFLAGS, so the preprocessor's (_FORTIFY_SOURCE) go with the
# compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

build=build/package
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUBRIN_BUILD_TESTS=OFF \
    -DQUBRIN_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_STRIP="$(pwd)/dist/strip-binary.sh"
cmake --build "$build" -j "${QUBRIN_JOBS:-2}"

rm -f build/qubrin_*.deb "$build"/qubrin_*.deb
(cd "$build" && cpack -G DEB)
mv "$build"/qubrin_*.deb build/
deb=$(ls build/qubrin_*.deb)
echo "package: $(pwd)/$deb"
echo "install it with: apt-get install ./$deb"
