# Front door: `make` builds, `make test` builds and runs every test (and
# fuzzes each fuzz target a little), `make test-sanitize` runs the whole
# suite under ASan and UBSan, `make fuzz` fuzzes each target for
# FUZZ_SECONDS, `make bench` runs the benchmarks, `make demo` starts a demo
# installation. `make dos` builds the DOS programs and package into
# build/dos (`make` does too), `make dos-demo` starts the DOS demo
# installation in DOSBox. `make install`, `make uninstall` and `make deb`
# install or package a release build of the host programs.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE_BUILD ?= $(BUILD)/sanitize
FUZZ_BUILD ?= $(BUILD)/fuzz
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 4
PACKAGES = cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev \
           gcc-multilib libc6-dev-i386 nasm dosbox mtools zip unzip tmux libtomlplusplus-dev dialog ncal procps less \
           dpkg-dev man-db groff-base clang libclang-rt-14-dev \
           openssh-server openssh-client sshfs fuse3 vde-switch vde-wirefilter nftables iproute2 rsyslog uidmap

# Installation: programs in $(PREFIX)/bin, the shell and the editor in
# $(PREFIX)/lib/tavlo, man pages, README and examples; DESTDIR stages it.
# A release build needs only what the host programs are built from.
RELEASE_PACKAGES = cmake g++ make libncurses-dev nasm libtomlplusplus-dev
PREFIX ?= /usr/local
DESTDIR ?=
RELEASE ?= build-release
RELEASE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DTAVLO_PROGRAMS_ONLY=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Wl,-z,relro,-z,now"

# Sanitizer reports go to files, so that one from a program inside tmux or
# behind a pipe is not lost; any report fails the run.
SANITIZER_LOGS = $(abspath $(SANITIZE_BUILD))/sanitizer-logs
SANITIZER_ENV = ASAN_OPTIONS=log_path=$(SANITIZER_LOGS)/asan:abort_on_error=1:detect_leaks=1 \
                UBSAN_OPTIONS=log_path=$(SANITIZER_LOGS)/ubsan:print_stacktrace=1:halt_on_error=1

# DOSBox-X for the DOS tests: the npm package emulators at the version that
# tests/dos/dosboxx/package-lock.json pins, installed into a folder of the
# build. node and npm come from Debian's packages when the machine has none
# (a machine with another build of Node.js keeps its own npm).
EMULATORS = $(abspath $(BUILD))/emulators
EMULATORS_LOCK = tests/dos/dosboxx/package.json tests/dos/dosboxx/package-lock.json
EMULATORS_INSTALLED = $(EMULATORS)/node_modules/emulators/package.json
TEST_FLAGS = -DDOSBOX_X_PACKAGE=$(EMULATORS)


.PHONY: all deps emulators configure build test test-sanitize fuzz fuzz-build bench demo dos dos-demo release install uninstall deb clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing Debian packages:" $$missing "(install them, or run make as root)"; exit 1; \
	  fi; \
	fi

emulators: $(EMULATORS_INSTALLED)

$(EMULATORS_INSTALLED): $(EMULATORS_LOCK) | deps
	@if ! command -v node >/dev/null || ! command -v npm >/dev/null; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing: nodejs npm"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm; \
	  else \
	    echo "missing: node and npm (install Debian's nodejs and npm, or run make as root)"; exit 1; \
	  fi; \
	fi
	mkdir -p $(EMULATORS)
	cp $(EMULATORS_LOCK) $(EMULATORS)/
	cd $(EMULATORS) && npm ci --no-audit --no-fund --loglevel=error
	touch $@

configure: deps emulators
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 </dev/null
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 </dev/null

test-sanitize: deps emulators
	cmake -S . -B $(SANITIZE_BUILD) -DTAVLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_FLAGS) >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	rm -rf $(SANITIZER_LOGS) && mkdir -p $(SANITIZER_LOGS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900 </dev/null
	@if [ -n "$$(ls -A $(SANITIZER_LOGS))" ]; then \
	  cat $(SANITIZER_LOGS)/*; echo "sanitizer reports in $(SANITIZER_LOGS)"; exit 1; \
	fi

# The fuzz targets, built with clang's libFuzzer in a folder of their own.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DTAVLO_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	tests/fuzz/fuzz_all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The demo runs the host programs alone: no test or benchmark is built for it.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs
	dist/demo.sh $(BUILD)

# The DOS programs, the package and the image need only their host tools
# (the MZ writer, the stack sizer, tavmenu, nasm's launcher image).
dos: configure
	cmake --build $(BUILD) -j $(JOBS) --target dos

dos-demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target dos dos_demo_launcher
	dist/dos-demo.sh $(BUILD)

# The host programs alone, optimised; installed and packaged stripped.
release: PACKAGES = $(RELEASE_PACKAGES)
release: deps
	cmake -S . -B $(RELEASE) $(RELEASE_FLAGS) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

uninstall: release
	dist/uninstall.sh $(RELEASE) "$(PREFIX)" "$(DESTDIR)"

# The Debian package, checked with lintian.
deb: RELEASE_PACKAGES += dpkg-dev lintian
deb: release
	deb=$$(dist/deb.sh $(RELEASE) $(RELEASE)) && lintian --fail-on error,warning "$$deb" && echo "$$deb"

clean:
	rm -rf $(BUILD) $(RELEASE)
