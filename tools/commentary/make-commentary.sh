#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Speaks the commentary into a WAV, peak at full scale, a bare RIFF header.
#
#   bash tools/commentary/make-commentary.sh        # Czech: komentar.txt into assets/sound/AUDIO1.wav
#   bash tools/commentary/make-commentary.sh CODE   # languages/CODE/commentary.txt into its commentary.wav
#   bash tools/commentary/make-commentary.sh CODE OUT   # the same into the file OUT
#
# Czech is 16-bit PCM at 44100 Hz of exactly 11.958 s, spoken by Festival's
# Czech voice, or espeak-ng when that is not installed. Another language is
# spoken by the voice its folder's file `voice` names:
#
#   engine=festival voice=cmu_us_slt_arctic_hts
#   engine=espeak-ng voice=sk speed=160 pitch=45
#
# and lasts as long as its speech, at the pace the voice sets, as loud as the
# Czech recording. It is kept as 4-bit IMA ADPCM at 22050 Hz: a quarter of
# the bytes of 16-bit PCM at that rate and a small fraction of
# the Czech recording's. Speech needs no more, and five recordings of up to 30 s stay
# within a package's budget (ui/wave.cpp decodes it).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
code=${1:-cs}
[[ $code =~ ^[a-z]{2,3}$ ]] || { echo "make-commentary: not a language code: $code" >&2; exit 2; }

lead=0.2          # silence before the first word, seconds
tail=0.3          # silence after the last word, seconds
speech_max=11.55  # the last Czech word has to fade out before the recording ends
stretch=0.7       # Festival's Czech voice is slow; shorten its phonemes
max_tempo=1.25    # beyond this the speech gets hurried
czech_recording=$root/assets/sound/AUDIO1.wav
if [ "$code" = cs ]; then
    text=$here/komentar.txt
    out=$czech_recording
    rate=44100
    samples=527360
else
    folder=$root/languages/$code
    text=$folder/commentary.txt
    out=${2:-$folder/commentary.wav}
    rate=22050
    samples=0 # as long as the speech
    speech_max=30
fi

die() { echo "make-commentary: $*" >&2; exit 1; }
have() { command -v "$1" >/dev/null 2>&1; }

missing=()
have sox || missing+=(sox)
have iconv || missing+=(libc-bin)
have perl || missing+=(perl-base)
if ((${#missing[@]})); then
    die "missing Debian packages: ${missing[*]} (apt-get install ${missing[*]})"
fi

[[ -s $text ]] || die "no text in $text"
[[ $code = cs || -s $czech_recording ]] || die "no Czech recording in $czech_recording to match the loudness of"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The voice's settings, read as words, never run: each a name the engines
# know, each value letters, digits and '_' or '-'.
engine='' voice='' speed='' pitch=''
if [ "$code" != cs ]; then
    [[ -s $folder/voice ]] || die "no voice in $folder/voice"
    read -r -a settings < "$folder/voice"
    for setting in "${settings[@]}"; do
        [[ $setting =~ ^(engine|voice|speed|pitch)=([A-Za-z0-9_-]+)$ ]] ||
            die "$folder/voice: not a setting: $setting"
        printf -v "${BASH_REMATCH[1]}" '%s' "${BASH_REMATCH[2]}"
    done
    case $engine in
    festival) festival --batch "(voice_$voice)" > /dev/null 2>&1 || die "Festival has no voice $voice" ;;
    espeak-ng) have espeak-ng || die "no espeak-ng: apt-get install espeak-ng" ;;
    *) die "$folder/voice: no engine $engine (festival or espeak-ng)" ;;
    esac
# Festival only returns non-zero for an unknown voice when asked directly;
# text2wave would quietly write nothing.
elif have text2wave && festival --batch '(voice_czech_dita)' >/dev/null 2>&1; then
    engine=czech-festival
elif have espeak-ng; then
    engine=espeak-ng voice=cs speed=225
    if ! have festival; then
        echo "make-commentary: festival not found, using espeak-ng;" \
             "for the better voice: apt-get install festival festvox-czech-dita" >&2
    else
        echo "make-commentary: Festival's Czech voice not found, using espeak-ng;" \
             "for the better voice: apt-get install festvox-czech-dita" >&2
    fi
else
    die "no speech synthesiser: apt-get install festival festvox-czech-dita" \
        "(or at least espeak-ng)"
fi

case $engine in
czech-festival)
    # Festival reads Latin-2. Randomised pauses off so that every run gives
    # the same file; the voice's volume boost off, as it saturates and the
    # level is set at the end anyway.
    iconv -f UTF-8 -t ISO-8859-2 "$text" >"$tmp/text.l2"
    text2wave -eval '(voice_czech_dita)' \
              -eval '(set! czech-randomize nil)' \
              -eval '(set! czech-volume-scale* 1.0)' \
              -eval "(Parameter.set 'Duration_Stretch $stretch)" \
              "$tmp/text.l2" -o "$tmp/voice.wav"
    ;;
festival)
    text2wave -eval "(voice_$voice)" "$text" -o "$tmp/voice.wav"
    ;;
espeak-ng)
    espeak-ng -v "$voice" ${speed:+-s "$speed"} ${pitch:+-p "$pitch"} -f "$text" -w "$tmp/voice.wav"
    ;;
esac
[[ -s $tmp/voice.wav ]] || die "$engine produced no sound"
voice_rate=$(soxi -r "$tmp/voice.wav")

# The diphone voice overflows 16 bits in a few loud pops and the samples
# wrap around, which would be heard as sharp clicks. Speech never jumps by more
# than half the range between two samples, so such a jump is a wrap: undo
# it and carry on in float, where there is room. Samples stuck at full
# scale, on the other hand, are real clipping and cannot be repaired.
sox "$tmp/voice.wav" -t raw -e signed -b 16 -c 1 "$tmp/voice.s16"
perl -e '
    use strict; use warnings;
    my ($in, $out) = @ARGV;
    open my $f, "<:raw", $in or die "$in: $!\n";
    local $/; my @s = unpack "s<*", <$f>; close $f;
    my ($offset, $prev, $wraps, $stuck) = (0, 0, 0, 0);
    for (@s) {
        $stuck++ if $_ == 32767 || $_ == -32768;
        my $v = $_ + $offset;
        if    ($v - $prev > 32768) { $offset -= 65536; $v -= 65536; $wraps++ }
        elsif ($prev - $v > 32768) { $offset += 65536; $v += 65536; $wraps++ }
        $prev = $v;
        $_ = $v / 131072;
    }
    $stuck <= 10 or die "the synthesiser clipped $stuck samples\n";
    print STDERR "make-commentary: undid $wraps 16-bit wraps\n" if $wraps;
    open my $o, ">:raw", $out or die "$out: $!\n";
    print $o pack "f<*", @s;
    close $o or die "$out: $!\n";
' "$tmp/voice.s16" "$tmp/voice.f32"

# Drop the synthesiser's own lead-in and tail so the timing is ours.
sox -t raw -r "$voice_rate" -e floating-point -b 32 -c 1 "$tmp/voice.f32" \
    -e floating-point -b 32 "$tmp/speech.wav" rate -v "$rate" \
    silence 1 0.005 0.1% reverse silence 1 0.005 0.1% reverse
spoken=$(soxi -D "$tmp/speech.wav")

tempo=()
if perl -e 'exit !($ARGV[0] > $ARGV[1])' "$spoken" "$speech_max"; then
    factor=$(perl -e 'printf "%.4f", $ARGV[0] / $ARGV[1]' "$spoken" "$speech_max")
    perl -e 'exit !($ARGV[0] <= $ARGV[1])' "$factor" "$max_tempo" ||
        die "text too long: $engine makes ${spoken}s of speech," \
            "which would need tempo $factor; shorten $text"
    tempo=(tempo -s "$factor")
fi

padding=("$lead")
[ "$code" = cs ] || padding+=("$tail")
sox "$tmp/speech.wav" -t raw -e floating-point -b 32 "$tmp/speech.f32" \
    "${tempo[@]}" pad "${padding[@]}"

# How loud speech sounds, as the RMS of the 50 ms stretches of 16-bit
# samples that carry speech (above 1% of full scale): the pauses and the
# silence around the speech do not count.
# shellcheck disable=SC2016 # Perl's variables, for perl -e
loudness_pl='
    sub loudness {
        my ($rate, $gain, @x) = @_;
        my $n = int($rate * 0.05);
        my ($sum, $count) = (0, 0);
        for (my $at = 0; $at + $n <= @x; $at += $n) {
            my $s = 0;
            $s += ($_ * $gain) ** 2 for @x[$at .. $at + $n - 1];
            next if sqrt($s / $n) <= 327.67;
            $sum += $s;
            $count += $n;
        }
        return $count ? sqrt($sum / $count) : 0;
    }'
target=0
if [ "$code" != cs ]; then
    target=$(perl -e "$loudness_pl"'
        open my $f, "<:raw", $ARGV[0] or die "$ARGV[0]: $!\n"; local $/; my $d = <$f>;
        printf "%.1f\n", loudness($ARGV[1], 1, unpack "s<*", substr $d, 44);
    ' "$czech_recording" 44100)
fi

# Fit to the length (Czech's exact one, another language's own), scale so
# the loudest sample is exactly 32767 or, for another language, so it is as
# loud as the Czech recording, round once (no dither), and write the 44-byte
# header by hand: sox would add a LIST chunk or an extensible format.
perl -e "$loudness_pl"'
    use strict; use warnings; use POSIX qw(floor);
    my ($in, $out, $rate, $count, $target) = @ARGV;
    open my $f, "<:raw", $in or die "$in: $!\n";
    local $/; my @x = unpack "f<*", <$f>; close $f;
    # Past the end of the speech there is only silence: cut or fill it.
    $#x = $count - 1 if $count;
    $_ //= 0 for @x;

    my $peak = 0;
    for (@x) { my $a = abs; $peak = $a if $a > $peak }
    $peak > 0 or die "the recording is silent\n";
    # The gain that matches the loudness; nothing may go past full scale.
    my $g = $target ? 32767 / $peak * $target / loudness($rate, 32767 / $peak, @x) : 0;

    # A few diphones carry a pop several times louder than the voice around
    # it; left alone it would take the full scale and leave the speech
    # quiet. Hold everything above twice the level of the loud speech peaks
    # down to that, easing the gain in and out over a few milliseconds.
    my @mag = sort { $a <=> $b } map { abs } @x;
    my $limit = 2 * $mag[int 0.999 * @mag];
    $limit = 32767 / $g if $g && 32767 / $g < $limit;
    my $w = int($rate * 0.002);
    my @g1 = (1) x @x;
    my $held = 0;
    for my $j (grep { abs $x[$_] > $limit } 0 .. $#x) {
        my $need = $limit / abs $x[$j];
        $held++;
        for my $k (($j - 2 * $w < 0 ? 0 : $j - 2 * $w) .. ($j + 2 * $w > $#x ? $#x : $j + 2 * $w)) {
            $g1[$k] = $need if $need < $g1[$k];
        }
    }
    if ($held) {
        # A moving average of a moving minimum never exceeds the gain any
        # sample inside the window needs.
        my $at = sub { $_[0] < 0 || $_[0] > $#x ? 1 : $g1[$_[0]] };
        my $sum = 0;
        $sum += $at->($_) for -$w .. $w;
        my @g;
        for my $j (0 .. $#x) {
            $g[$j] = $sum / (2 * $w + 1);
            $sum += $at->($j + $w + 1) - $at->($j - $w);
        }
        $x[$_] *= $g[$_] for 0 .. $#x;
        print STDERR "make-commentary: held down $held samples of pops\n";
    }

    unless ($g) {
        $peak = 0;
        for (@x) { my $a = abs; $peak = $a if $a > $peak }
        $g = 32767 / $peak;
    }
    my @s = map { my $v = floor($_ * $g + 0.5);
                  $v > 32767 ? 32767 : $v < -32767 ? -32767 : $v } @x;
    my $data = pack "s<*", @s;
    open my $o, ">:raw", $out or die "$out: $!\n";
    print $o "RIFF", pack("V", 36 + length $data), "WAVE",
             "fmt ", pack("VvvVVvv", 16, 1, 1, $rate, $rate * 2, 2, 16),
             "data", pack("V", length $data), $data;
    close $o or die "$out: $!\n";
' "$tmp/speech.f32" "$tmp/out.wav" "$rate" "$samples" "$target"

# Where the speech starts and ends, the peak and the loudness, measured on
# the result. Speech is anything above 1% of full scale.
read -r peak full start end length loud < <(perl -e "$loudness_pl"'
    open my $f, "<:raw", $ARGV[0] or die; local $/; my $d = <$f>;
    my @s = unpack "s<*", substr $d, 44;
    my ($peak, $full, $first, $last) = (0, 0, -1, -1);
    for my $i (0 .. $#s) {
        my $a = abs $s[$i]; $peak = $a if $a > $peak; $full++ if $a >= 32767;
        if ($a > 328) { $first = $i if $first < 0; $last = $i }
    }
    printf "%d %d %.3f %.3f %.3f %.1f\n", $peak, $full, $first / $ARGV[1], $last / $ARGV[1], @s / $ARGV[1],
           loudness($ARGV[1], 1, @s);
' "$tmp/out.wav" "$rate")

echo "engine $engine, tempo ${factor:-1}, speech ${start}s to ${end}s of ${length}s," \
     "peak $peak ($full samples at full scale), loudness $loud"
perl -e 'exit !($ARGV[0] < 0.5)' "$start" || die "speech starts at ${start}s; it must start early"
mkdir -p "$(dirname "$out")"
if [ "$code" = cs ]; then
    ((peak == 32767)) || die "peak is $peak, not 32767"
    perl -e 'exit !($ARGV[0] < 11.9)' "$end" || die "speech ends at ${end}s; it must end before 11.9s"
    mv "$tmp/out.wav" "$out"
else
    perl -e 'exit !(abs($ARGV[0] / $ARGV[1] - 1) < 0.03)' "$loud" "$target" ||
        die "loudness $loud, not the Czech recording's $target"
    # IMA ADPCM in Microsoft's WAV form, encoded here: sox's encoder starts
    # from uninitialised memory and gives another file each run. Blocks of
    # 256 bytes, each a 16-bit first sample, the step index carried over, a
    # zero byte and 504 samples of 4 bits, low nibble first. The last block
    # is filled with silence; the fact chunk gives the true length.
    perl -e '
        use strict; use warnings;
        my ($in, $out, $rate) = @ARGV;
        open my $f, "<:raw", $in or die "$in: $!\n"; local $/; my $d = <$f>; close $f;
        my @s = unpack "s<*", substr $d, 44;
        my @steps = (7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55,
            60, 66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
            408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878,
            2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845,
            8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086,
            29794, 32767);
        my @moves = (-1, -1, -1, -1, 2, 4, 6, 8);
        my ($align, $per) = (256, 505);
        my $count = @s;
        push @s, (0) x (($per - @s % $per) % $per);
        my ($index, $data) = (0, "");
        for (my $at = 0; $at < @s; $at += $per) {
            my $predicted = $s[$at];
            $data .= pack "s<CC", $predicted, $index, 0;
            my @nibbles;
            for my $x (@s[$at + 1 .. $at + $per - 1]) {
                my $step = $steps[$index];
                my $diff = $x - $predicted;
                my $nibble = $diff < 0 ? 8 : 0;
                $diff = abs $diff;
                my $delta = $step >> 3;
                for my $bit (4, 2, 1) {
                    if ($diff >= $step) { $nibble |= $bit; $diff -= $step; $delta += $step }
                    $step >>= 1;
                }
                $predicted += $nibble & 8 ? -$delta : $delta;
                $predicted = $predicted > 32767 ? 32767 : $predicted < -32768 ? -32768 : $predicted;
                $index += $moves[$nibble & 7];
                $index = $index < 0 ? 0 : $index > 88 ? 88 : $index;
                push @nibbles, $nibble;
            }
            $data .= pack "C*", map { $nibbles[2 * $_] | $nibbles[2 * $_ + 1] << 4 } 0 .. $#nibbles / 2;
        }
        my $bytesPerSecond = int($rate * $align / $per);
        open my $o, ">:raw", $out or die "$out: $!\n";
        print $o "RIFF", pack("V", 4 + 28 + 12 + 8 + length $data), "WAVE",
                 "fmt ", pack("VvvVVvvvv", 20, 0x11, 1, $rate, $bytesPerSecond, $align, 4, 2, $per),
                 "fact", pack("VV", 4, $count),
                 "data", pack("V", length $data), $data;
        close $o or die "$out: $!\n";
    ' "$tmp/out.wav" "$out" "$rate"
fi
sox "$out" -n stat 2>&1 | grep -E 'Length|Maximum amplitude|Minimum amplitude|RMS +amplitude'
echo "wrote $out ($(stat -c %s "$out") bytes)"
