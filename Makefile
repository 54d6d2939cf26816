# Front door: `make` builds, `make test` builds and runs every test,
# `make bench` runs the benchmarks, `make demo` starts a demo installation.
# `make dos` builds the DOS programs and package into build/dos (`make`
# does too), `make dos-demo` starts the DOS demo installation in DOSBox.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev \
           gcc-multilib libc6-dev-i386 nasm dosbox mtools tmux libtomlplusplus-dev dialog ncal procps less

.PHONY: all deps build test bench demo dos dos-demo clean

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

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 </dev/null

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

demo: build
	tools/demo.sh $(BUILD)

dos: build

dos-demo: dos
	tools/dos-demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
