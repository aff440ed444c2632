#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Speaks the commentary into a WAV: mono 16-bit PCM of exactly 11.958 s,
# peak at full scale, a bare RIFF header and no other chunks.
#
#   bash tools/commentary/make-commentary.sh        # Czech: komentar.txt into assets/sound/AUDIO1.wav, 44100 Hz
#   bash tools/commentary/make-commentary.sh CODE   # languages/CODE/commentary.txt into its commentary.wav, 22050 Hz
#
# Czech is spoken by Festival's Czech voice, or espeak-ng when that is not
# installed; another language by the voice its folder's file `voice` names:
#
#   engine=festival voice=cmu_us_slt_arctic_hts
#   engine=espeak-ng voice=sk speed=160 pitch=45
#
# The other languages are kept at half the rate: speech needs no more, and
# the six recordings together stay small.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
code=${1:-cs}
[[ $code =~ ^[a-z]{2,3}$ ]] || { echo "make-commentary: not a language code: $code" >&2; exit 2; }

lead=0.2          # silence before the first word, seconds
speech_max=11.55  # the last word has to fade out before the recording ends
stretch=0.7       # Festival's Czech voice is slow; shorten its phonemes
max_tempo=1.25    # beyond this the speech gets hurried
if [ "$code" = cs ]; then
    text=$here/komentar.txt
    out=$root/assets/sound/AUDIO1.wav
    rate=44100
    samples=527360
else
    folder=$root/languages/$code
    text=$folder/commentary.txt
    out=$folder/commentary.wav
    rate=22050
    samples=263680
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

sox "$tmp/speech.wav" -t raw -e floating-point -b 32 "$tmp/speech.f32" \
    "${tempo[@]}" pad "$lead"

mkdir -p "$(dirname "$out")"

# Fit to the exact length, scale so the loudest sample is exactly 32767,
# round once (no dither), and write the 44-byte header by hand: sox would
# add a LIST chunk or an extensible format.
perl -e '
    use strict; use warnings; use POSIX qw(floor);
    my ($in, $out, $rate, $count) = @ARGV;
    open my $f, "<:raw", $in or die "$in: $!\n";
    local $/; my @x = unpack "f<*", <$f>; close $f;
    # Past the end of the speech there is only silence: cut or fill it.
    $#x = $count - 1;
    $_ //= 0 for @x;

    # A few diphones carry a pop several times louder than the voice around
    # it; left alone it would take the full scale and leave the speech
    # quiet. Hold everything above twice the level of the loud speech peaks
    # down to that, easing the gain in and out over a few milliseconds.
    my @mag = sort { $a <=> $b } map { abs } @x;
    my $limit = 2 * $mag[int 0.999 * @mag];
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

    my $peak = 0;
    for (@x) { my $a = abs; $peak = $a if $a > $peak }
    $peak > 0 or die "the recording is silent\n";
    my $g = 32767 / $peak;
    my @s = map { my $v = floor($_ * $g + 0.5);
                  $v > 32767 ? 32767 : $v < -32767 ? -32767 : $v } @x;
    my $data = pack "s<*", @s;
    open my $o, ">:raw", $out or die "$out: $!\n";
    print $o "RIFF", pack("V", 36 + length $data), "WAVE",
             "fmt ", pack("VvvVVvv", 16, 1, 1, $rate, $rate * 2, 2, 16),
             "data", pack("V", length $data), $data;
    close $o or die "$out: $!\n";
' "$tmp/speech.f32" "$tmp/out.wav" "$rate" "$samples"

# Where the speech starts and ends, and the peak, measured on the result.
# Speech is anything above 1% of full scale.
read -r peak full start end < <(perl -e '
    open my $f, "<:raw", $ARGV[0] or die; local $/; my $d = <$f>;
    my @s = unpack "s<*", substr $d, 44;
    my ($peak, $full, $first, $last) = (0, 0, -1, -1);
    for my $i (0 .. $#s) {
        my $a = abs $s[$i]; $peak = $a if $a > $peak; $full++ if $a >= 32767;
        if ($a > 328) { $first = $i if $first < 0; $last = $i }
    }
    printf "%d %d %.3f %.3f\n", $peak, $full, $first / $ARGV[1], $last / $ARGV[1];
' "$tmp/out.wav" "$rate")

echo "engine $engine, tempo ${factor:-1}, speech ${start}s to ${end}s," \
     "peak $peak ($full samples at full scale)"
((peak == 32767)) || die "peak is $peak, not 32767"
perl -e 'exit !($ARGV[0] < 0.5 && $ARGV[1] < 11.9)' "$start" "$end" ||
    die "speech runs from ${start}s to ${end}s; it must start early and end before 11.9s"

mv "$tmp/out.wav" "$out"
sox "$out" -n stat 2>&1 | grep -E 'Length|Maximum amplitude|Minimum amplitude|RMS +amplitude'
echo "wrote $out ($(stat -c %s "$out") bytes)"
