# A 32-bit Debian with Wine under QEMU, for machines that cannot execute 32-bit code. ./dev sources
# this. The guest boots through `init` into `start`, and reports on its first serial port.

guest=build/guest32
guest_packages=(wine wine32 xvfb fonts-liberation busybox-static)
guest_kernel=linux-image-686-pae
# What it takes to mount the disk, each after those that it needs.
guest_modules=(virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci virtio_blk
  crc16 crc32c_generic mbcache jbd2 ext4)
guest_silence_limit=300
guest_run_limit=1800

# With a state of its own, since a second architecture would change the host's Wine.
guest_apt() {
  local state=$PWD/$guest/work/apt
  (cd "$state/archives" && "$1" -qq -o APT::Architecture=i386 -o APT::Architectures=i386 \
    -o Dir::State="$state" -o Dir::State::status=/dev/null -o Dir::Cache="$state" \
    -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1 "${@:2}")
}

# unpack_debian ROOT
unpack_debian() {
  local kernel package
  echo "Fetching a 32-bit Debian with Wine"
  mkdir -p $guest/work/apt/{lists,archives}/partial
  guest_apt apt-get update --error-on=any
  guest_apt apt-get install --download-only -y --no-install-recommends "${guest_packages[@]}"
  kernel=$(guest_apt apt-cache depends $guest_kernel | sed -n 's/ *Depends: //p')
  guest_apt apt-get download "$kernel"

  echo "Unpacking it"
  for package in "$guest"/work/apt/archives/*.deb; do dpkg -x "$package" "$1"; done
  # Wine's package makes this copy as it is installed, and marks it as Wine's own.
  local zlib=$1/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
  cp "$1/usr/i686-w64-mingw32/lib/zlib1.dll" "$zlib"
  printf 'Wine builtin DLL' | dd of="$zlib" bs=32 seek=2 conv=sync,notrunc status=none
}

# pack_initrd ROOT
pack_initrd() {
  local module initrd=$guest/work/initrd
  mkdir $initrd
  cp tests/guest32/init "$1/bin/busybox" $initrd
  for module in "${guest_modules[@]}"; do
    cp "$(find "$1/lib/modules" -name "$module.ko")" $initrd
    echo "$module.ko" >>$initrd/modules
  done
  (cd $initrd && ls | cpio --quiet -o -H newc) >$guest/initrd
}

stop_guest() {
  [[ -n ${emulator-} ]] || return 0
  kill -KILL "$emulator" 2>/dev/null || true
  wait "$emulator" 2>/dev/null || true
  emulator=
}

# run_guest JOB FILE...: has the guest run the script job-JOB, with a copy of the files.
# Only "prepare" leaves a trace on its disk.
run_guest() {
  local job=$1 snapshot=on console line status=0 deadline=$((SECONDS + guest_run_limit))
  [[ $job != prepare ]] || snapshot=off
  tar -cf $guest/files.tar tests/guest32/{start,"job-$job"} "${@:2}"
  # The second and third UART, joined by a socket, are the null-modem cable. The emulator is killed
  # with this shell even when no trap gets to run.
  exec {console}< <(exec setpriv --pdeathsig KILL qemu-system-i386 \
    -accel tcg,thread=multi -cpu coreduo -smp 4 -m 2048 -nodefaults -display none -no-reboot \
    -kernel $guest/kernel -initrd $guest/initrd \
    -append "console=ttyS0 quiet panic=-1 mitigations=off job=$job" \
    -drive file=$guest/disk,format=raw,if=virtio,snapshot=$snapshot \
    -drive file=$guest/files.tar,format=raw,if=virtio,readonly=on \
    -serial stdio \
    -chardev socket,id=port,path=$guest/cable,server=on,wait=off -serial chardev:port \
    -chardev socket,id=cutter,path=$guest/cable -serial chardev:cutter </dev/null 2>&1)
  emulator=$!

  : >$guest/log
  while ((SECONDS < deadline)); do
    IFS= read -r -t $guest_silence_limit -u "$console" line || { status=$? && break; }
    printf '%s\n' "${line//$'\r'/}" | tee -a $guest/log
  done
  stop_guest
  exec {console}<&-
  ((status == 1)) || fail "the guest did not answer in time; its log is above and in $guest/log"
  grep -qx "Guest: $job succeeded" $guest/log ||
    fail "the guest's job '$job' failed; its log is above and in $guest/log"
}

# Leaves a guest that is ready for its tests. It is made again whenever its recipe changes.
provide_guest() {
  local recipe root=$guest/work/root
  mkdir -p $guest
  lock $guest/lock "the emulator"
  trap stop_guest EXIT
  wine_settings /dev/ttyS1 headless >$guest/settings.reg
  recipe=$(cat tests/guest32/{emulator.sh,init,start,job-prepare} $guest/settings.reg | sha256sum)
  [[ ! -e $guest/recipe || $(<$guest/recipe) != "$recipe" ]] || return 0

  echo "Making the guest in $guest; this takes some minutes, once"
  rm -rf $guest/{recipe,disk,work}
  unpack_debian $root
  pack_initrd $root
  cp $root/boot/vmlinuz-* $guest/kernel
  echo "Making its disk"
  mkdir -p $root/{dev,proc,sys,tmp,root,kelvane}
  /sbin/mke2fs -q -t ext4 -d $root $guest/disk 4G >/dev/null
  rm -rf $guest/work
  echo "Booting it to set Wine up"
  run_guest prepare $guest/settings.reg
  echo "$recipe" >$guest/recipe
}
