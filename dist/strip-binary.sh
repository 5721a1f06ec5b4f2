#!/bin/sh
# The package's strip, as Debian's own packages are stripped: without the symbols and without
# the compiler's .comment and the .note sections (the build id stays: it is .note.gnu.build-id).
exec strip --remove-section=.comment --remove-section=.note "$@"
