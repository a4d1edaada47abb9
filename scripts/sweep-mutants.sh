#!/usr/bin/env bash
# A seeded sweep of the server functions with the mutants tool, file by file, so it can be run in
# parts and resumed: a file whose report is complete is skipped.
#   scripts/sweep-mutants.sh [--part I/N] [--work DIR] [--only FILE...] [--no-confirm] [-- extra mutants.py args]
#   scripts/sweep-mutants.sh --client sql|cpp [--part I/N] [--work DIR] [--no-confirm] [-- extra mutants.py args]
# --client: the client's own rules, one seeded sample (SWEEP_CLIENT_SAMPLE, 25): sql = the SQL in
# the subsystems' windows (unit*.cpp), cpp = cpp-rel in core/ and the subsystems' other units;
# with --part, one share of that sample.
# Each part of a parallel run needs its own --work and its own cluster (RUV_DEV_DATA sourced by
# scripts/testenv.sh in that shell). Reports: WORK/sweep/<file>.txt (rows as they finish:
# <file>.log); a summary: --summary. --no-confirm leaves out the run of every test program on
# each survivor (hours on a small machine): its survivors are then checked by hand.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TOOL=${MUTANTS_TOOL:-$ROOT/../shared/tools/mutants/mutants.py}
SEED=${SWEEP_SEED:-93}
WORK=/tmp/mutants-sweep
PART=1/1
ONLY=()
SUMMARY=0
CONFIRM=--confirm
CLIENT=
while [ $# -gt 0 ]; do
  case $1 in
    --part) PART=$2; shift 2;;
    --work) WORK=$2; shift 2;;
    --only) ONLY+=("$2"); shift 2;;
    --summary) SUMMARY=1; shift;;
    --no-confirm) CONFIRM=; shift;;
    --client) CLIENT=$2; shift 2;;
    --) shift; break;;
    *) echo "unknown option $1" >&2; exit 2;;
  esac
done

# File and sample size. Larger for money, KRS, grades, transcripts, exams and student status;
# the files last in the list were being changed by other work when the sweep was made.
PLAN="
150_krs.sql 14
230_grades.sql 12
285_transcripts.sql 10
275_exams.sql 8
296_krs_billing.sql 6
295_h2h_payments.sql 5
240_krscohort.sql 6
245_krscopy.sql 6
190_krsentry.sql 3
120_student_record.sql 3
300_lecturer_grades.sql 4
305_grade_lists.sql 4
325_transcript_prints.sql 4
280_exam_prints.sql 4
335_transfer_grades.sql 5
340_finance_reports.sql 5
341_bank_report.sql 5
320_tariffs.sql 5
321_honorarium_rates.sql 2
326_hsk.sql 4
290_conversion.sql 5
270_attendance.sql 5
265_scholarships.sql 3
210_admissions.sql 4
250_applicant_scores.sql 3
310_admission_reports.sql 2
225_joint.sql 4
220_courserel.sql 4
110_schedule.sql 4
185_schedule_lecturers.sql 2
100_curriculum.sql 3
170_kbk.sql 3
175_advisors.sql 2
180_student_reports.sql 2
315_edom.sql 3
260_tracer.sql 2
330_handover.sql 2
080_accounts.sql 3
070_periods.sql 2
030_session.sql 2
040_names.sql 1
000_aux.sql 2
060_programmes.sql 1
050_refdata.sql 1
020_programmes.sql 1
045_student_summary.sql 1
140_finance.sql 6
200_payments.sql 4
255_applicant_bills.sql 3
322_payment_windows.sql 2
130_status.sql 5
160_record.sql 3
085_security.sql 3
297_period_lists.sql 4
186_schedule_lists.sql 1
"

mkdir -p "$WORK/sweep"
if [ -n "$CLIENT" ]; then
  SUBSYSTEMS="admissions curriculum exams finance grades krs lookup refdata schedule security students surveys transcripts"
  files=()
  cd "$ROOT"
  case $CLIENT in
    sql) for d in $SUBSYSTEMS; do files+=("$d"/unit*.cpp); done
         ops=rel-boundary,eq-neq,and-or,conjunct-drop,order-dir,order-key-drop,is-null,rounding,min-max,const-pm1,in-drop,distinct-drop,coalesce-default;;
    cpp) files=(core/*.cpp)
         for d in $SUBSYSTEMS; do for f in "$d"/*.cpp; do [[ $f == */unit* ]] || files+=("$f"); done; done
         ops=cpp-rel;;
    *) echo "--client sql or --client cpp" >&2; exit 2;;
  esac
  # --part I/N: every N-th mutant of the one sample, from the I-th (scripts/mutants-part.py).
  name=client-$CLIENT; run=("$TOOL")
  if [ "$PART" != 1/1 ]; then name=$name-${PART%/*}of${PART#*/}; run=("$ROOT/scripts/mutants-part.py" "$PART"); fi
  out=$WORK/sweep/$name.txt
  MUTANTS_TOOL=$TOOL python3 "${run[@]}" --repo "$ROOT" $(printf -- '--file %s ' "${files[@]}") --ops "$ops" \
    --sample "${SWEEP_CLIENT_SAMPLE:-25}" --seed "$SEED" $CONFIRM --jobs 2 --work "$WORK" --out "$out" "$@" \
    | tee "$WORK/sweep/$name.log"
  exit 0
fi
i=${PART%/*}; n=${PART#*/}; k=0
while read -r file size; do
  [ -n "$file" ] || continue
  k=$((k + 1))
  if [ ${#ONLY[@]} -gt 0 ]; then
    printf '%s\n' "${ONLY[@]}" | grep -qx "$file" || continue
  elif [ $(( (k - 1) % n + 1 )) -ne "$i" ]; then
    continue
  fi
  out=$WORK/sweep/$file.txt
  if [ "$SUMMARY" = 1 ]; then
    [ -f "$out" ] && printf '%-28s %s\n' "$file" "$(grep -E '^[0-9]+ mutants' "$out" || echo unfinished)"
    continue
  fi
  if [ -f "$out" ] && grep -qE '^[0-9]+ mutants' "$out"; then continue; fi
  echo "== $file ($size, seed $SEED)"
  python3 "$TOOL" --repo "$ROOT" --file "db/functions/$file" --sample "$size" --seed "$SEED" \
    $CONFIRM --jobs 2 --work "$WORK" --out "$out.part" "$@" | tee "$WORK/sweep/$file.log"
  mv "$out.part" "$out"
done <<< "$PLAN"
