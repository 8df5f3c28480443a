# The tour's sections, sourced by tour.sh: one per deliverable, in the order
# of the project's layout, and first the inputs several of them share. Each
# makes its inputs, runs its commands and names what it shows.

scripts="$here"

inputs() {
  begin inputs "Inputs" "A rendered frame that the image filters, the printer, the PCX saver and the frame viewer take as input: a torus knot rendered by the 3D host, with its G-buffer channels (depth, normals, object and material ids) in a side file."
  run "./host3d render knot.dlo Radius=40 Radius2=12 --size 240x180 --out $(word "$dir/frame.png") --gbuffer $(word "$dir/frame.gbuf")"
  tool "convert $(word "$dir/frame.png") -background '#404050' -alpha remove -depth 8 $(word "$dir/frame.ppm")"
  picture frame.png "the frame"
  finish "the shared frame"
}

# object NAME TITLE WHAT PARAMETERS: an object rendered and its mesh written.
object() {
  begin "$1" "$2" "$3"
  run "./host3d render $1.dlo $4 --out $(word "$dir/$1.png")"
  run "./host3d mesh $1.dlo $4 --obj $(word "$dir/$1.obj")"
  picture "$1.png" "rendered by host3d render"
  link "$1.obj" "the mesh as Wavefront OBJ"
  numbers "$(printed_line verts)"
  finish "a rendered picture and its mesh"
}

objects() {
  object metaball "metaball.dlo: sphere" "A latitude/longitude sphere (the create panel's \"Metaball\"): radius, segments, smoothing, hemisphere." \
    "Radius=50 Segments=24 Smooth=1"
  object terrain "terrain.dlo: terrain slab" "A terrain slab with one peak, roughened by a seeded random perturbation." \
    "Length=200 Width=200 Lsegs=30 Wsegs=30 Seed=0.5 Pert=1.37 PeakX=15 PeakY=18"
  object moebius "moebius.dlo: Moebius strip" "A Moebius strip of a given length, width, segments and half-twists." \
    "Length=100 Width=40 Lsegs=64 Wsegs=4 Loops=1 Angle=0.5"
  object sampleform "sampleform.dlo: super-ellipsoid" "A super-ellipsoid: two exponents turn a sphere into a cushion, a star or a box." \
    "Radius=50 S1=0.4 S2=2.5 Segments=16"
  object studbrick "studbrick.dlo: toy brick" "A toy brick with studs: squares along x and y, square size, height and the studs' cylinders." \
    "'X squares=4' 'Y squares=2' 'Square size=10' Height=10 'Cyl Height=3' 'Cyl Radius=3' 'Cyl Segments=12'"
  object knot "knot.dlo: torus knot" "A (p, q) torus knot tube with its radii, segments, sides, lumps and warp." \
    "Radius=60 Radius2=12 P=3 Q=5 Segments=180 Sides=10 Lumps=3 'Lump Height=0.5'"
}

utilities() {
  begin branchcurve "branchcurve.dlu: fractal spline tree" "Grows a fractal tree of splines from a picked reference spline: branch depth, sub-branches, detail, noise and seed."
  script scene.txt <<<"shape Reference 0,0,0 0,0,60 0,0,120"
  script grow.ui <<EOF
# branch depth 3, 3 sub-branches, detail 4, then pick the reference
type 1019 3
key enter
type 1021 3
key enter
type 1023 4
key enter
click 1002
pick Reference
EOF
  run "./host3d utility branchcurve.dlu --scene $(word "$dir/scene.txt") --ui-script $(word "$dir/grow.ui") --obj $(word "$dir/tree.obj") --save $(word "$dir/tree.txt")"
  wireframe tree.obj tree.png
  picture tree.png "the tree's splines"
  link tree.obj "the scene as OBJ"
  link tree.txt "the scene with the tree, which the lightning lofter takes next"
  numbers "$(grep -c '^node Fractal' <<<"$printed") spline nodes grown"
  finish "a tree of splines"

  begin bolt "bolt.dlu: lightning lofter" "Lofts every spline of a picked hierarchy into a tube that narrows toward its tips, with a transparent material and an object id."
  tool "cp $(word "$out/branchcurve/tree.txt") $(word "$dir/tree.txt")"
  script loft.ui <<EOF
# start radius 3, pick the tree's root, make the tubes transparent
type 1015 3
key enter
click 1002
pick Fractal Spline
click 1023
EOF
  run "./host3d utility bolt.dlu --scene $(word "$dir/tree.txt") --ui-script $(word "$dir/loft.ui") --obj $(word "$dir/tubes.obj")"
  wireframe tubes.obj tubes.png
  picture tubes.png "the tree and its lofted tubes"
  link tubes.obj "the scene as OBJ"
  numbers "$(grep -c '^node Lightning Bolt' <<<"$printed") tubes lofted"
  finish "lofted tubes"

  begin scatter "scatter.dlu: scatter" "Scatters copies of a picked object over the faces of a picked emitter mesh."
  script scene.txt <<EOF
object Ball metaball.dlo Radius=5 Segments=8
move Ball 0,0,-200
object Emitter knot.dlo Radius=60 Radius2=15 Segments=40 Sides=6
EOF
  script scatter.ui <<EOF
# the ball over the knot: 40 instances
click 1003
pick Ball
click 1004
pick Emitter
type 1031 40
key enter
click 1029
click 1002
EOF
  run "./host3d utility scatter.dlu --scene $(word "$dir/scene.txt") --ui-script $(word "$dir/scatter.ui") --obj $(word "$dir/scattered.obj") --save $(word "$dir/scattered.txt")"
  wireframe scattered.obj scattered.png
  picture scattered.png "the ball, the knot and the scattered copies"
  link scattered.obj "the scene as OBJ"
  link scattered.txt "the scene"
  numbers "$(grep -c '^node Scatter' <<<"$printed") copies made"
  finish "scattered copies"

  begin utility "utility.dlu: spline length" "Measures the length of a picked spline and shows it on its page."
  script scene.txt <<<"shape Bent 0,0,0 30,0,0 30,40,0 90,40,80"
  script measure.ui <<EOF
click 1015
pick Bent
EOF
  run "./host3d utility utility.dlu --scene $(word "$dir/scene.txt") --ui-script $(word "$dir/measure.ui") --report --obj $(word "$dir/bent.obj")"
  wireframe bent.obj bent.png
  picture bent.png "the spline"
  local length
  length="$(printed_line 'status 1017' | cut -d' ' -f3-)"
  numbers "length shown: $length (30 + 40 + 100)"
  finish "a spline's length: $length"

  begin spindrel "spindrel.dlm: spline direction" "A modifier that turns the direction of every spline in a shape."
  script scene.txt <<EOF
shape Line 0,0,0 50,0,0 100,10,0
shape Ring closed 0,0,0 10,0,0 0,10,0
EOF
  run "./host3d modify spindrel.dlm --scene $(word "$dir/scene.txt") --save $(word "$dir/turned.txt") --obj $(word "$dir/turned.obj")"
  link turned.txt "the scene with its splines turned"
  link turned.obj "the scene as OBJ"
  numbers "$printed"
  finish "turned splines"
}

# filter NAME TITLE WHAT [UI-SCRIPT-LINES]: the shared frame before and after.
filter() {
  filter_run "$@"
  finish "the frame before and after"
}

filter_run() {
  local settings=""
  begin "$1" "$2" "$3"
  if [ -n "${4:-}" ]; then
    script settings.ui <<<"$4"
    settings="--ui-script $(word "$dir/settings.ui") "
  fi
  tool "cp $(word "$out/inputs/frame.png") $(word "$dir/before.png")"
  run "./host3d filter $1.flt ${settings}--in $(word "$out/inputs/frame.png") --gbuffer $(word "$out/inputs/frame.gbuf") --out $(word "$dir/after.png")"
  picture before.png "before"
  picture after.png "after"
}

# alpha_crop NAME TITLE WHAT UI-SCRIPT-LINES: a filter that works on the
# alpha channel, which is shown too, a corner of it enlarged.
alpha_crop() {
  filter_run "$@"
  for frame in before after; do
    tool "convert $(word "$dir/$frame.png") -alpha extract -crop 60x45+60+45 +repage -scale 400% $(word "$dir/$frame-alpha.png")"
    picture "$frame-alpha.png" "alpha $frame, a corner enlarged"
  done
  finish "the frame and its alpha before and after"
}

imaging() {
  filter negative "negative.flt: cartoon" "Cartoon shading: posterised colours and dark outlines where depth and normals break."
  filter lumivex "lumivex.flt: glow" "Object glow: pixels of one object id get a glow and a core of their own colours." \
    "# an orange glow around object 1: radius 10, intensity 50
type 1027 1
type 1028 10
click 1029
color 255 140 0
type 1031 50
click 1"
  filter hueglass "hueglass.flt: depth to colour" "Recolours by depth along a colour ramp, for prism-depth glasses."
  alpha_crop cutmatte "cutmatte.flt: dithered alpha crop" "Turns soft alpha into a hard dithered matte: cleared below a lower threshold, opaque above an upper one, dithered between." \
    "# the whole image, thresholds 0.1 and 0.9
click 1003
type 1028 0.1
type 1030 0.9
click 1"
  filter depthview "depthview.flt: depth to grey" "Shows the depth channel as grey: near is bright."
  alpha_crop clipmatte "clipmatte.flt: alpha threshold crop" "Turns soft alpha into a hard matte at one threshold." \
    "# the whole image, threshold 0.5
click 1003
type 1028 0.5
click 1"

  begin inkwell "inkwell.bmi: printer" "A bitmap output device that prints each rendered frame on a Windows printer, with margins, header and footer; the stand-in printer makes each page an image."
  script setup.ui <<EOF
# a header and a footer, margins in cm, the frame stretched to fit, then OK
type 1023 The tour's frame
type 1024 printed by inkwell.bmi
type 1033 1.5
type 1034 1.5
type 1035 1
type 1036 1
click 1019
click 1
EOF
  run "./host3d print inkwell.bmi --in $(word "$out/inputs/frame.png") --ui-script $(word "$dir/setup.ui") --pages $(word "$dir") --ini-dir $(word "$dir") --page 850x1100,85x110"
  tool "convert $(word "$dir/page1.bmp") $(word "$dir/page1.png")"
  picture page1.png "the printed page"
  link page1.bmp "the page as the printer made it"
  finish "a printed page"
}

# The focus dialog's rows as "label value": its labels (id 102) and its
# value fields (120 to 125) come in the same order; then the lens line.
focus_fields() {
  awk '/^dialog: / { focus = $0 == "dialog: Focus Aid" }
       focus && $1 == "field" && $2 == 102 { label[++labels] = substr($0, 11) }
       focus && $1 == "field" && $2 >= 120 && $2 <= 125 { value[++values] = $3 }
       focus && $1 == "field" && $2 == 150 { lens = substr($0, 11) }
       END { for (i = 1; i <= labels; i++) printf "%-26s %s\n", label[i], value[i]; print lens }'
}

lw() {
  begin focusaid "focusaid.p: focus calculator" "A depth-of-field calculator for the layout program: it reads the scene camera and shows the near and far limits of sharpness."
  script focus.ui <<EOF
# grab the camera at frame 0, then close both dialogs
click 100
click 1
click 1
EOF
  run "UI_SCRIPT=$(word "$dir/focus.ui") ./lwhost run focusaid.p Focus_Aid --camera 0:3.2,50,5,4 --fields"
  local fields
  fields="$(focus_fields <<<"$printed")"
  numbers "$fields"
  finish "the calculator's fields: sharp from $(awk '$1 == "Near" { print $2 }' <<<"$fields") to $(awk '$1 == "Far" { print $2 }' <<<"$fields")"

  begin meshmeasure "meshmeasure.p: area and volume" "Measures the area and the volume of the mesh being modeled (here a sphere of radius 50: 31416 and 523599 for a true sphere)."
  run "./host3d mesh sampleform.dlo Radius=50 S1=1 S2=1 Segments=24 --obj $(word "$dir/sphere.obj")"
  run "./lwhost run meshmeasure.p AreaVolume --mesh $(word "$dir/sphere.obj")"
  numbers "$printed"
  link sphere.obj "the measured mesh"
  finish "$(printed_line 'info: Area' | cut -c7-), $(printed_line 'info: Volume' | cut -c7-)"

  begin curvekeys "curvekeys.p: path to motion, motion to path" "Turns selected points into a motion file, and a motion file back into a curve through its keys."
  script path.obj <<EOF
v 0 0 0
v 10 5 0
v 20 0 5
v 30 -5 10
v 40 0 15
EOF
  run "./lwhost run curvekeys.p Quillons_PathToMotion --mesh $(word "$dir/path.obj") --select-points 1,2,3,4,5 --panel 10 --file $(word "$dir/path.mot")"
  run "./lwhost run curvekeys.p Quillons_MotionToPath --file $(word "$dir/path.mot") --out $(word "$dir/curve.obj")"
  wireframe curve.obj curve.png
  picture curve.png "the curve made from the motion file"
  link path.mot "the motion file"
  link curve.obj "the curve as OBJ"
  finish "a motion file and a curve"

  begin spiral "spiral.p: spiral" "Makes a spiral curve along an axis: segments, degrees turned, length and radius steps."
  run "./lwhost run spiral.p SpiralPath --panel 'Y|60|1440|0.5|1|5|Additive|0.5' --out $(word "$dir/spiral.obj")"
  wireframe spiral.obj spiral.png
  picture spiral.png "the spiral"
  link spiral.obj "the spiral as OBJ"
  finish "a spiral"

  begin pcxio "pcxio.p: PCX saver and loader" "Saves rendered images as PCX files and loads them back."
  tool "cp $(word "$out/inputs/frame.ppm") $(word "$dir/frame.ppm")"
  run "./lwhost run pcxio.p 'Paintbrush(.pcx)' --class ImageSaver --send $(word "$dir/frame.ppm") --image $(word "$dir/frame.pcx")"
  run "./lwhost run pcxio.p 'Paintbrush(.pcx)' --class ImageLoader --image $(word "$dir/frame.pcx") --received $(word "$dir/back.ppm")"
  tool "convert $(word "$dir/frame.pcx") $(word "$dir/written.png") && convert $(word "$dir/back.ppm") $(word "$dir/back.png")"
  picture written.png "the PCX written, as ImageMagick reads it"
  picture back.png "the PCX read back by the loader"
  link frame.pcx "the PCX file"
  numbers "$(printed_line image:)"
  finish "a PCX written and read back"

  begin frameview "frameview.p: frame viewer" "Shows rendered frames in a window, saves them as BMP and copies them to the clipboard."
  tool "cp $(word "$out/inputs/frame.ppm") $(word "$dir/frame.ppm")"
  script view.ui <<EOF
# save the frame shown, then close the viewer
click 100
click 2
EOF
  run "UI_SCRIPT=$(word "$dir/view.ui") ./lwhost run frameview.p FRAMEVIEW --class FrameBufferHandler --send $(word "$dir/frame.ppm") --file $(word "$dir/saved.bmp")"
  tool "convert $(word "$dir/saved.bmp") $(word "$dir/saved.png")"
  picture saved.png "the viewer's saved frame"
  link saved.bmp "the BMP the viewer saved"
  finish "the viewer's saved frame"
}

converters() {
  begin previewavi "previewavi: wireframe preview to AVI" "Turns an LW wireframe preview into an AVI video with a chosen compressor."
  run "perl $(word "$scripts/inputs.pl") preview $(word "$dir/preview.lwp")"
  script convert.ui <<EOF
# the file choosers (typed names would be lowercased by the fields)
click 200
file $dir/preview.lwp
click 201
file $dir/preview.avi
click 1
avi MRLE
message ok Conversion complete.
click 2
EOF
  run "UI_SCRIPT=$(word "$dir/convert.ui") ./previewavi"
  tool "ffmpeg -v error -y -i $(word "$dir/preview.avi") -vf 'select=eq(n\,8)' -frames:v 1 $(word "$dir/still.png")"
  tool "ffprobe -v error -show_entries stream=codec_name,width,height,nb_frames,r_frame_rate -of default=noprint_wrappers=1 $(word "$dir/preview.avi") > $(word "$dir/probe.txt")"
  picture still.png "frame 8 of the AVI"
  link preview.avi "the AVI"
  link preview.lwp "the preview it was made from"
  numbers "$(cat "$dir/probe.txt" 2>/dev/null)"
  finish "an AVI"

  begin demtostm "demtostm: terrain DEM to Simple Terrain Map" "Converts a Vistapro terrain DEM into a Simple Terrain Map file."
  run "perl $(word "$scripts/inputs.pl") dem $(word "$dir/terrain.dem")"
  script convert.ui <<EOF
click 200
file $dir/terrain.dem
click 201
file $dir/terrain.stm
click 1
message ok Conversion complete.
click 2
EOF
  run "UI_SCRIPT=$(word "$dir/convert.ui") ./demtostm"
  tool "perl $(word "$scripts/stmview.pl") $(word "$dir/terrain.stm") $(word "$dir/heights.pgm") > $(word "$dir/heights.txt") && convert $(word "$dir/heights.pgm") $(word "$dir/heights.png") && rm $(word "$dir/heights.pgm")"
  picture heights.png "the STM as a height image"
  link terrain.stm "the Simple Terrain Map"
  link terrain.dem "the DEM it was made from"
  numbers "$(cat "$dir/heights.txt" 2>/dev/null)"
  finish "a Simple Terrain Map"
}

inputs
objects
utilities
imaging
lw
converters
