#!/usr/bin/perl
# A Simple Terrain Map shown as a height image: writes the samples of an STM
# file as a grey PGM, lowest black, highest white.
# usage: stmview.pl FILE.stm FILE.pgm
use strict;
use warnings;

my ($in, $out) = @ARGV;
die "usage: stmview.pl FILE.stm FILE.pgm\n" unless $in && $out;
open(my $file, '<:raw', $in) or die "$in: $!\n";
my $bytes = do { local $/; <$file> };
# "STM COLUMNS ROWS ", the byte-order mark 01 02 03 04 and a line end.
$bytes =~ /\ASTM (\d+) (\d+) \x01\x02\x03\x04\n/ or die "$in: not a Simple Terrain Map\n";
my ($columns, $rows) = ($1, $2);
my @samples = unpack('s<*', substr($bytes, $+[0]));
die "$in: short of samples\n" if @samples < $columns * $rows;
my ($low, $high) = ($samples[0], $samples[0]);
for (@samples) {
  $low = $_ if $_ < $low;
  $high = $_ if $_ > $high;
}
my $range = $high > $low ? $high - $low : 1;
open(my $pgm, '>:raw', $out) or die "$out: $!\n";
print $pgm "P5 $columns $rows 255\n", pack('C*', map { int(255 * ($_ - $low) / $range) } @samples[0 .. $columns * $rows - 1]);
close($pgm) or die "$out: $!\n";
print "$columns x $rows samples, heights $low to $high\n";
