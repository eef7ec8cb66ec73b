import sys, collections, re
# aggregate perf script output: inclusive counts for samples whose stack holds kvt::Solve
incl=collections.Counter(); selfc=collections.Counter(); total=0
stack=[]
def flush():
    global total
    if not stack: return
    syms=[s for s in stack]
    if not any(s.startswith('kvt::Solve') for s in syms): return
    total+=1
    seen=set()
    for s in syms:
        if s not in seen: incl[s]+=1; seen.add(s)
    selfc[syms[0]]+=1
for line in sys.stdin:
    line=line.rstrip('\n')
    if not line.strip():
        flush(); stack=[]; continue
    if line[0] not in ' \t':
        continue
    parts=line.strip().split(None,1)
    if len(parts)<2: continue
    sym=parts[1]
    sym=re.sub(r'\+0x[0-9a-f]+ \(.*\)$','',sym)
    sym=re.sub(r' \(.*\)$','',sym)
    sym=sym.replace('kvt::(anonymous namespace)::','')
    sym=re.sub(r'\(.*','',sym)
    stack.append(sym)
flush()
print('total', total)
for s,c in incl.most_common(int(sys.argv[1]) if len(sys.argv)>1 else 50):
    print('%6d %5.1f%% self %5d  %s'%(c,100*c/total,selfc[s],s[:100]))
