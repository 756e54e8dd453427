#!/usr/bin/env bash
# The build targets of the programs a clerk starts (and of the set-up tool
# run.sh calls), one a line: what run.sh builds before the first window.
# Everything else (tests, benchmarks) test.sh builds.
printf '%s\n' Quendra Indexnachtrag DBWart qzschema
