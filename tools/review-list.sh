#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text of a language on one page, for a native speaker to review: each
# Czech original beside that language's text, and the English one for a
# reviewer who reads no Czech.
#
#   bash tools/review-list.sh CODE > review-CODE.md
#
# Reads languages/CODE/ (its .ts file and its commentary) and prints
# Markdown. What a reviewer changes goes back into those two files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
code=${1:?usage: review-list.sh CODE}
folder=$root/languages/$code
[ -f "$folder/teplomery_$code.ts" ] || {
    echo "review-list: no language $code: $folder/teplomery_$code.ts is missing" >&2
    exit 1
}
english=$root/languages/en

perl -CSD -Mutf8 -e '
    use strict;
    use warnings;
    my ($code, $folder, $english, $original) = @ARGV;

    sub slurp {
        my ($path) = @_;
        open(my $file, "<:encoding(UTF-8)", $path) or die "review-list: $path: $!\n";
        local $/;
        return scalar <$file>;
    }
    sub plain {
        my ($text) = @_;
        my %escape = (lt => "<", gt => ">", quot => "\"", apos => "\x27", amp => "&");
        $text =~ s/&(lt|gt|quot|apos|amp);/$escape{$1}/g;
        return $text;
    }
    # [context, comment, source, translation] of each message, in order.
    sub messages {
        my @found;
        for my $context (slurp($_[0]) =~ m{<context>(.*?)</context>}gs) {
            my ($name) = $context =~ m{<name>(.*?)</name>};
            for my $message ($context =~ m{<message>(.*?)</message>}gs) {
                my ($comment) = $message =~ m{<comment>(.*?)</comment>}s;
                my ($source) = $message =~ m{<source>(.*?)</source>}s;
                my ($translation) = $message =~ m{<translation>(.*?)</translation>}s;
                push @found, [$name, plain($comment // ""), plain($source), plain($translation // "")];
            }
        }
        return @found;
    }
    # A text in a table cell as it stands: its lines kept, a line break that
    # ends it shown, and the signs that Markdown reads written out.
    sub cell {
        my ($text) = @_;
        $text =~ s/&/&amp;/g;
        $text =~ s/</&lt;/g;
        $text =~ s/([|\\*_`\[\]])/\\$1/g;
        $text =~ s/\n\z/ ⏎/;
        $text =~ s/\n/<br>/g;
        return $text;
    }

    # What a reviewer needs to know of each context: where its texts are met.
    my @parts = (
        ["TForm1", "the panel: the names of its controls and readouts, as a screen reader says them"],
        ["TForm2", "the window that holds the panel: its title"],
        ["Artwork", "the words drawn in the panel\x27s two pictures, the title banner and the commentary button"],
        ["Scale", "the temperature as a screen reader says it, on the three scales"],
        ["DesktopEntry", "the program\x27s entry in the desktop\x27s menu and software centre"],
        ["Page", "the browser page, when the program cannot run there, and after it was closed"],
        ["CommandLine", "`teplomery --help` and the messages about a command line\x27s mistakes"],
        ["Application, Display, Instance, Pictures, SoundPlayer", "messages for the teacher or administrator when something fails"],
    );
    my %inEnglish = map { ("$_->[0]\n$_->[2]" => $_->[3]) } messages("$english/teplomery_en.ts");
    my $withEnglish = $code ne "en";
    print "# Every text in \x27$code\x27, for review\n\n";
    print "Each Czech original (cs) with its text in \x27$code\x27", ($withEnglish ? ", and the English one (en) for a reviewer who reads no Czech" : ""), ".\n";
    print "A correction goes into `languages/$code/teplomery_$code.ts` or `languages/$code/commentary.txt`.\n\n";

    print "## The spoken commentary\n\n";
    my @czech = split /\n/, slurp($original);
    my @spoken = split /\n/, slurp("$folder/commentary.txt");
    my @englishSpoken = split /\n/, slurp("$english/commentary.txt");
    die "review-list: languages/$code/commentary.txt has " . @spoken . " lines, the Czech " . @czech . "\n"
        unless @spoken == @czech;
    for my $i (0 .. $#czech) {
        print "- cs: $czech[$i]\n";
        print "  en: $englishSpoken[$i]\n" if $withEnglish;
        print "  $code: $spoken[$i]\n";
    }

    print "\n## The program, its pictures, its page and its menu entry\n\n";
    print "The column \x27where\x27 names the part of the program that shows or says the text:\n\n";
    for my $part (@parts) {
        print "- $part->[0]: $part->[1]\n";
    }
    print "\n%1, %2 and %3 stand for what the program puts in their place (a number, a file\x27s name, a reason); ";
    print "\x27⏎\x27 marks a line break that ends a text.\n\n";
    print "| | where | cs |", ($withEnglish ? " en |" : ""), " $code |\n";
    print "|---|---|---|", ($withEnglish ? "---|" : ""), "---|\n";
    my %described = map { ($_ => 1) } map { split /, / } map { $_->[0] } @parts;
    my $number = 0;
    for my $message (messages("$folder/teplomery_$code.ts")) {
        my ($name, $comment, $source, $translation) = @$message;
        die "review-list: the texts of $name are not described for the reviewer (\@parts)\n" unless $described{$name};
        $number++;
        my $where = $name . ($comment ne "" ? ": " . cell($comment) : "");
        print "| $number | $where | ", cell($source), " |";
        print " ", cell($inEnglish{"$name\n$source"} // "(none)"), " |" if $withEnglish;
        print " ", ($translation ne "" ? cell($translation) : "**(not translated)**"), " |\n";
    }
' "$code" "$folder" "$english" "$root/tools/commentary/komentar.txt"
