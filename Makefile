# Thin wrapper around CMake; everything builds into build/.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 20000
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run tutor test test-sanitize fuzz bench install uninstall clean

all: build

# Each goal first installs the Debian packages it needs that are missing
# (scripts/install-needs: apt-get as root, sudo apt-get, or the line to run).
# A build folder configured before an install is configured again, so that
# CMake finds what came: GoogleTest turns the tests on.
define needs
	@scripts/install-needs --check $(1) 2>/dev/null || \
	  { scripts/install-needs $(1) && if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD); fi; }
endef
configure = test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build:
	$(call needs,build)
	$(configure)
	cmake --build $(BUILD) -j $(JOBS)

# Starts the generator at its work screen, in a scratch folder that holds a
# sample screen file and READ1ST.TXT, which the tutor's last page points to.
# genrun is built as well, and the run makes the table and the forms, so that
# the system written there can be run next.
run:
	$(call needs,run)
	$(configure)
	cmake --build $(BUILD) -j $(JOBS) --target genform genrun
	mkdir -p $(BUILD)/demo
	cp examples/CLIENTS.ASC examples/READ1ST.TXT $(BUILD)/demo/
	cd $(BUILD)/demo && ../genform --quick --create-files

tutor:
	$(call needs,tutor)
	$(configure)
	cmake --build $(BUILD) -j $(JOBS) --target tutor_program
	$(BUILD)/tutor

# The bench is built too, so that it keeps compiling; running it is make bench.
test:
	$(call needs,test)
	$(configure)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BUILD) -j $(JOBS) --target genform_bench runner_bench tables_bench data_bench interrupt_bench \
	  waiting_bench generation_bench sqlite_bench browse_bench
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again, built with the address and undefined-behaviour sanitizers
# in a folder of its own; the first fault they find fails the test.
test-sanitize:
	$(call needs,test-sanitize)
	cmake -S . -B $(SANITIZE_BUILD) -DGENFORM_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target (fuzz/<name>/<name>_fuzz.cpp) runs FUZZ_RUNS inputs,
# after every input of its seed corpus fuzz/<name>/corpus/, which holds the
# findings of the past as well. New inputs go to $(FUZZ_BUILD)/corpus/<name>/,
# a crashing one to $(FUZZ_BUILD)/<name>-crash-... (named absolutely: a target
# may work in a folder of its own); the first fault stops it.
# clang builds them, in a folder of their own.
fuzz:
	$(call needs,fuzz)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DGENFORM_FUZZ=ON -DGENFORM_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	set -e; for dir in fuzz/*/; do \
	  name=$$(basename $$dir); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  $(FUZZ_BUILD)/$${name}_fuzz -runs=$(FUZZ_RUNS) -artifact_prefix=$(abspath $(FUZZ_BUILD))/$$name- \
	    $(FUZZ_BUILD)/corpus/$$name $${dir}corpus; \
	done

bench:
	$(call needs,bench)
	$(configure)
	cmake --build $(BUILD) -j $(JOBS) --target genform_bench genform tutor_program genrun runner_bench tables_bench \
	  data_bench interrupt_bench waiting_bench generation_bench sqlite_bench browse_bench
	$(BUILD)/genform_bench
	$(BUILD)/waiting_bench
	$(BUILD)/runner_bench
	$(BUILD)/generation_bench
	$(BUILD)/tables_bench
	$(BUILD)/data_bench
	$(BUILD)/browse_bench
	$(BUILD)/interrupt_bench
	$(BUILD)/sqlite_bench

# DESTDIR=folder installs into a staging folder, as packagers do.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# Removes exactly what the last install put in place (listed in $(BUILD)/install_manifest.txt);
# give it the same DESTDIR as the install.
uninstall:
	cmake --build $(BUILD) --target uninstall

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
